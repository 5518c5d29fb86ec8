#pragma once
// What the local agent understands of a message in Brazilian Portuguese:
// one tool to call with its arguments and what to say first, or a reply
// with no tool. The rules are plain word matching, accents and case aside,
// so the same message always gets the same answer.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "architect/understanding/followups.hpp"

namespace tevra::architect {

struct Understanding {
  std::string tool;      // empty: answer with reply alone
  nlohmann::json args;   // the tool's arguments
  std::string lead;      // said before the tool runs
  std::string reply;     // the whole answer when there is no tool
  std::string gist;      // one line on what was understood, shown as the reasoning
};

// today: the user's day ("YYYY-MM-DD"), for deadlines such as "amanhã";
// recall: what the message's own conversation showed before, for
// follow-ups such as "conclua ela" or "e amanhã?".
Understanding understand(std::string_view message, std::string_view today, const Recall& recall);

}  // namespace tevra::architect
