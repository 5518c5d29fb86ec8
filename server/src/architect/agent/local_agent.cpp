/*
 * Answers a run without a model. understand reads the message against today's local date and what
 * recall_from draws from the history, and its gist goes out as reasoning. Then either a direct
 * reply ends the run, or a lead-in, one tool call, its result and the tool's summary follow.
 */
#include "architect/agent/local_agent.hpp"

#include "architect/understanding/intents.hpp"
#include "common/dates.hpp"
#include "common/ids.hpp"
#include "common/time.hpp"

namespace tevra::architect {

namespace {

constexpr std::string_view kGuidedNudge =
    "\n\nModo Orientador: quando terminar, volte ao foco da sessão.";

}  // namespace

LocalAgent::LocalAgent(const Toolbox& tools) : tools_(tools) {}

void LocalAgent::answer(const RunRequest& request, RunStream& stream) {
  std::int64_t now = common::unix_now();
  Understanding understood =
      understand(request.message, common::local_day(now), recall_from(request.history));
  stream.reasoning(understood.gist);
  if (understood.tool.empty()) {
    stream.text(understood.reply);
    return;
  }
  stream.text(understood.lead + "\n\n");
  std::string call_id = common::random_uuid();
  stream.tool_call(call_id, understood.tool, understood.args);
  // A client that has left by now gets no tool run, so nothing is changed on its behalf.
  if (!stream.connected()) return;
  ToolResult result = tools_.run(request.user_id, understood.tool, understood.args, now);
  stream.tool_result(call_id, result.content, result.cards);
  std::string closing = result.summary;
  if (request.guided) closing += kGuidedNudge;
  stream.text(closing);
}

}  // namespace tevra::architect
