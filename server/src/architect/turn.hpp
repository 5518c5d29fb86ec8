#pragma once
// One message of a conversation as the server keeps it: what the user
// wrote, or what the assistant answered and which tools it called. Follow-up
// requests ("conclua ela") are resolved from these.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tevra::architect {

// A card a tool's result was about, as the user saw it named.
struct CardMention {
  std::string id;
  std::string title;
};

struct ToolUse {
  std::string name;
  nlohmann::json args;             // as the tool was called
  std::vector<CardMention> cards;  // the cards its result showed or changed, in that order
};

enum class Role { user, assistant };

struct Turn {
  Role role;
  std::string content;          // the user's message, or all the text the assistant said
  std::vector<ToolUse> tools;   // the assistant's calls, in order
  bool failed = false;          // the run ended in an error
};

}  // namespace tevra::architect
