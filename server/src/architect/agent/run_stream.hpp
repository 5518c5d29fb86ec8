#pragma once
// One agent run as the app reads it: AG-UI events, each a server-sent
// `data:` line of JSON followed by a blank line, written as they happen.
// Text goes out in small pieces so the app can show it while it arrives.
// The stream also keeps what the run said and called, which becomes the
// assistant's turn of the thread.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "architect/turn.hpp"

namespace tevra::architect {

class RunStream {
public:
  // Hands one frame to the connection; false once the client went away.
  using Write = std::function<bool(std::string_view frame)>;

  RunStream(Write write, std::string thread_id, std::string run_id);

  void started();
  void finished();
  void failed(std::string_view message);

  // A whole assistant message: start, its text in pieces, end.
  void text(std::string_view message);
  // A short account of what the agent is doing, shown folded away.
  void reasoning(std::string_view text);
  // A tool call with its arguments, then (separately) its result.
  void tool_call(std::string_view call_id, std::string_view name, const nlohmann::json& args);
  // cards: the cards the result showed or changed, for follow-ups.
  void tool_result(std::string_view call_id, std::string_view content,
                   std::vector<CardMention> cards);

  // The assistant's turn: every text said and every tool called so far.
  Turn transcript(bool failed) const;

  // False once a write failed: the rest of the run is not worth doing.
  bool connected() const { return connected_; }

private:
  void emit(nlohmann::json event);

  Write write_;
  std::string thread_id_;
  std::string run_id_;
  bool connected_ = true;
  std::string said_;
  std::vector<std::pair<std::string, ToolUse>> calls_;  // by call id, in order
};

// Cuts text into pieces of about max_bytes at spaces and line feeds, never
// inside a UTF-8 character; joined, the pieces give back the text.
std::vector<std::string_view> text_pieces(std::string_view text, std::size_t max_bytes);

}  // namespace tevra::architect
