#pragma once
// Speech for the assistant's answers: GET /chat/tts/status tells whether it
// is available, POST /chat/tts answers the text read aloud as a WAV file.

#include <filesystem>
#include <optional>

#include "http/router.hpp"

namespace tevra::voice {

// program: the speech program; unset: espeak-ng from PATH, when installed.
void add_speech_routes(http::Router& router, const std::optional<std::filesystem::path>& program);

}  // namespace tevra::voice
