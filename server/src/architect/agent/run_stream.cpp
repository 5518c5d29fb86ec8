/*
 * Writes a run as server-sent events through the Write callback and records what it said and
 * called. Each emit sends one event until a write fails, and from then on every event is dropped.
 * said_ and calls_ keep recording after that, so transcript still gives the assistant's full turn.
 */
#include "architect/agent/run_stream.hpp"

#include "common/ids.hpp"
#include "events/sse.hpp"

namespace tevra::architect {

namespace {

constexpr std::size_t kPieceBytes = 48;

bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

// A piece ends just after the last space or line feed at or before max_bytes. With none, it is cut
// at max_bytes, moved back off UTF-8 continuation bytes so that a character stays whole. For "ab
// cd" and 3, the pieces are "ab " and "cd".
std::vector<std::string_view> text_pieces(std::string_view text, std::size_t max_bytes) {
  std::vector<std::string_view> pieces;
  while (!text.empty()) {
    if (text.size() <= max_bytes) {
      pieces.push_back(text);
      break;
    }
    std::size_t cut = text.find_last_of(" \n", max_bytes);
    if (cut == std::string_view::npos || cut == 0) {
      cut = max_bytes;
      while (cut > 0 && is_continuation(text[cut])) --cut;
      // When only continuation bytes lie back to the start, the cut stays at max_bytes rather than
      // making an empty piece that would never advance the loop.
      if (cut == 0) cut = max_bytes;
    } else {
      ++cut;  // the space stays with the piece before it
    }
    pieces.push_back(text.substr(0, cut));
    text.remove_prefix(cut);
  }
  return pieces;
}

RunStream::RunStream(Write write, std::string thread_id, std::string run_id)
    : write_(std::move(write)), thread_id_(std::move(thread_id)), run_id_(std::move(run_id)) {}

void RunStream::emit(nlohmann::json event) {
  if (!connected_) return;
  connected_ = write_(events::sse_message(event));
}

void RunStream::started() {
  emit({{"type", "RUN_STARTED"}, {"threadId", thread_id_}, {"runId", run_id_}});
}

void RunStream::finished() {
  emit({{"type", "RUN_FINISHED"}, {"threadId", thread_id_}, {"runId", run_id_}});
}

void RunStream::failed(std::string_view message) {
  emit({{"type", "RUN_ERROR"}, {"message", message}});
}

void RunStream::text(std::string_view message) {
  if (message.empty()) return;
  // Texts are joined with nothing between them, so callers add their own line breaks.
  said_ += message;
  std::string id = common::random_uuid();
  emit({{"type", "TEXT_MESSAGE_START"}, {"messageId", id}, {"role", "assistant"}});
  for (std::string_view piece : text_pieces(message, kPieceBytes)) {
    emit({{"type", "TEXT_MESSAGE_CONTENT"}, {"messageId", id}, {"delta", piece}});
  }
  emit({{"type", "TEXT_MESSAGE_END"}, {"messageId", id}});
}

void RunStream::reasoning(std::string_view text) {
  std::string id = common::random_uuid();
  emit({{"type", "REASONING_START"}, {"messageId", id}});
  emit({{"type", "REASONING_MESSAGE_START"}, {"messageId", id}, {"role", "assistant"}});
  emit({{"type", "REASONING_MESSAGE_CONTENT"}, {"messageId", id}, {"delta", text}});
  emit({{"type", "REASONING_MESSAGE_END"}, {"messageId", id}});
  emit({{"type", "REASONING_END"}, {"messageId", id}});
}

void RunStream::tool_call(std::string_view call_id, std::string_view name,
                          const nlohmann::json& args) {
  // Recorded before emitting, so the transcript keeps the call even when the write fails.
  calls_.emplace_back(std::string(call_id), ToolUse{std::string(name), args, {}});
  emit({{"type", "TOOL_CALL_START"}, {"toolCallId", call_id}, {"toolCallName", name}});
  emit({{"type", "TOOL_CALL_ARGS"},
        {"toolCallId", call_id},
        {"delta", args.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)}});
  emit({{"type", "TOOL_CALL_END"}, {"toolCallId", call_id}});
}

void RunStream::tool_result(std::string_view call_id, std::string_view content,
                            std::vector<CardMention> cards) {
  // The cards go to the recorded call with the matching id; the result event itself carries only
  // the content.
  for (auto& [id, use] : calls_) {
    if (id == call_id) use.cards = std::move(cards);
  }
  emit({{"type", "TOOL_CALL_RESULT"},
        {"messageId", common::random_uuid()},
        {"toolCallId", call_id},
        {"role", "tool"},
        {"content", content}});
}

Turn RunStream::transcript(bool failed) const {
  Turn turn{Role::assistant, said_, {}, failed};
  for (const auto& [id, use] : calls_) turn.tools.push_back(use);
  return turn;
}

}  // namespace tevra::architect
