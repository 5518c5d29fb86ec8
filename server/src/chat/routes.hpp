#pragma once
// The assistant's routes: the agent run stream, availability, automatic
// titles and speech.

#include <filesystem>
#include <optional>

#include "chat/model_agent.hpp"
#include "events/event_bus.hpp"
#include "http/router.hpp"
#include "storage/database.hpp"

namespace tevra::chat {

struct AssistantSettings {
  ModelEndpoint model = {};  // no base_url: the local agent answers
  // The speech program; unset: espeak-ng from PATH, when installed.
  std::optional<std::filesystem::path> speech_program = {};
};

// POST /chat/agui (?mestre=1 for a guided conversation), GET /chat/status,
// POST /chat/title, GET /chat/tts/status, POST /chat/tts.
void add_chat_routes(http::Router& router, storage::Database& database, events::EventBus& bus,
                     const AssistantSettings& settings);

}  // namespace tevra::chat
