/*
 * Registers the three session commands that read, write and delete the session secret. Each
 * handler first checks the caller and opens the store on the event loop through credential.
 * run_blocking then moves the store call onto the blocking pool and hands its outcome back to an
 * answer_* function, which maps it to a resolve or a reject. The worker lambda captures the store
 * pointer and the written value, so they stay alive until it finishes.
 */
#include "core/commands/session_commands.hpp"

#include <string>
#include <utility>

#include "core/vault/session_secret.hpp"
#include "core/windows/window_labels.hpp"

namespace tevra {
namespace {

// The step the three commands share: only the main window reaches the vault,
// and the entry must open. Returns the entry, or answers the error itself.
std::shared_ptr<SecretStore> credential(const CommandCall& call, const SecretStoreOpener& open_store,
                                        const Reply& reply) {
  if (call.window_label != kMainWindow) {
    reply.reject(std::string(kSessionAccessDenied));
    // Returning nullptr after rejecting tells the caller that the reply is already answered and it
    // must stop.
    return nullptr;
  }
  std::shared_ptr<SecretStore> store = open_store();
  if (!store) reply.reject(std::string(kCredentialStoreUnavailable));
  return store;
}

// Runs `work` (returning an outcome) on the pool and hands the outcome to
// `answer` on the event loop; a failed worker answers "Credential store
// unavailable".
template <typename Outcome, typename Work, typename Answer>
void run_blocking(BlockingPool& pool, const Reply& reply, Work work, Answer answer) {
  // The outcome lives in a shared_ptr because the worker writes it and the completion callback
  // later reads it; both lambdas hold a reference to it.
  auto outcome = std::make_shared<Outcome>();
  pool.run([outcome, work = std::move(work)] { *outcome = work(); },
           [outcome, reply, answer = std::move(answer)](bool completed) {
             // When the worker did not complete, *outcome still holds its default value, so it is
             // never passed to answer.
             if (!completed) return reply.reject(std::string(kCredentialStoreUnavailable));
             answer(*outcome, reply);
           });
}

void answer_read(const SessionRead& read, const Reply& reply) {
  switch (read.outcome) {
    case ReadOutcome::Found:
      return reply.resolve(read.secret);
    case ReadOutcome::Empty:
      return reply.resolve(nullptr);
    // A locked store and a failed read both surface as the same restore error.
    case ReadOutcome::Locked:
    case ReadOutcome::Failed:
      return reply.reject(std::string(kCouldNotRestoreSession));
  }
}

void answer_write(WriteOutcome outcome, const Reply& reply) {
  if (outcome == WriteOutcome::Saved) return reply.resolve(nullptr);
  reply.reject(std::string(kCouldNotSaveSession));
}

void answer_remove(RemoveOutcome outcome, const Reply& reply) {
  if (outcome == RemoveOutcome::Removed) return reply.resolve(nullptr);
  reply.reject(std::string(kCouldNotRemoveSession));
}

void read_session(const CommandCall& call, const Reply& reply, const SecretStoreOpener& open_store,
                  BlockingPool& pool) {
  auto store = credential(call, open_store, reply);
  if (!store) return;
  run_blocking<SessionRead>(pool, reply, [store] { return read_session_secret(*store); }, answer_read);
}

void write_session(const CommandCall& call, const Reply& reply, const SecretStoreOpener& open_store,
                   BlockingPool& pool) {
  // The size rule comes first: an oversized value is refused whoever asks.
  auto value = call.args.at("value").get<std::string>();
  // Size is counted in bytes of the string, so 16384 bytes passes and 16385 fails.
  if (value.size() > kMaxSessionBytes) return reply.reject(std::string(kSessionTooLarge));
  auto store = credential(call, open_store, reply);
  if (!store) return;
  run_blocking<WriteOutcome>(
      pool, reply, [store, value = std::move(value)] { return write_session_secret(*store, value); }, answer_write);
}

void delete_session(const CommandCall& call, const Reply& reply, const SecretStoreOpener& open_store,
                    BlockingPool& pool) {
  auto store = credential(call, open_store, reply);
  if (!store) return;
  run_blocking<RemoveOutcome>(pool, reply, [store] { return remove_session_secret(*store); }, answer_remove);
}

}  // namespace

void register_session_commands(CommandTable& table, SecretStoreOpener open_store, BlockingPool& pool) {
  // Each handler gets its own copy of open_store but only a reference to pool.
  auto bind = [&](auto command) {
    return [open_store, &pool, command](const CommandCall& call, Reply reply) {
      command(call, reply, open_store, pool);
    };
  };
  table.add({std::string(kReadSession), {}, {}, bind(read_session)});
  table.add({std::string(kWriteSession), {}, {{"value", ArgumentType::String}}, bind(write_session)});
  table.add({std::string(kDeleteSession), {}, {}, bind(delete_session)});
}

}  // namespace tevra
