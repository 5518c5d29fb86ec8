#pragma once
// The assistant's routes: the agent run stream, availability and automatic
// titles. Reading its answers aloud is voice's (voice/speech_routes.hpp).

#include <filesystem>
#include <optional>

#include "architect/agent/model_agent.hpp"
#include "events/event_bus.hpp"
#include "http/router.hpp"
#include "storage/database.hpp"

namespace tevra::architect {

struct AssistantSettings {
  generation::ModelEndpoint model = {};  // no base_url: the local agent answers
  // The program that reads answers aloud; unset: espeak-ng from PATH, when
  // installed.
  std::optional<std::filesystem::path> speech_program = {};
};

// POST /chat/agui (?mestre=1 for a guided conversation), GET /chat/status,
// POST /chat/title.
void add_architect_routes(http::Router& router, storage::Database& database, events::EventBus& bus,
                     const AssistantSettings& settings);

}  // namespace tevra::architect
