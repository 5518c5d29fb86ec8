#pragma once
// Voice transcription: POST /voice/transcribe with the recording as the
// form field "audio", answered with its text.

#include "http/router.hpp"
#include "voice/transcriber.hpp"

namespace tevra::voice {

// The dictation recorder stops at 12 MiB; a form around it adds a little.
inline constexpr std::size_t kMaxRecordingBytes = 12 * 1024 * 1024;
inline constexpr std::size_t kTranscribeBodyLimit = kMaxRecordingBytes + 512 * 1024;

void add_voice_routes(http::Router& router, const TranscriptionEndpoint& endpoint);

}  // namespace tevra::voice
