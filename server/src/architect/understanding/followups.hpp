#pragma once
// How a message points back into its own conversation: "conclua ela",
// "mova essa para Done", "apague a última", or "a segunda" after a title
// that matched several cards. Only the thread the message belongs to is
// read; when it shows nothing to point at, nothing is guessed.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "architect/turn.hpp"

namespace tevra::architect {

// What the conversation so far offers a follow-up.
struct Recall {
  std::vector<CardMention> cards;    // those of the latest answer that showed any, in order
  std::optional<ToolUse> last_call;  // the latest answer's last tool call
};

Recall recall_from(const std::vector<Turn>& history);

// A reference made of one pronoun ("ela", "essa", "isso") or one ordinal
// ("a primeira", "a última"), with words such as "tarefa" around it.
struct Pointer {
  int position;  // 1-based; 0 for a pronoun, -1 for the last
};

std::optional<Pointer> pointer_in(std::string_view reference);

// The card a pointer names among the recalled ones, or what to answer
// when it names none or could mean several.
std::variant<CardMention, std::string> pointed_card(const Pointer& pointer, const Recall& recall);

}  // namespace tevra::architect
