/*
 * Starts a subprocess with GSubprocess and reports how it ended through a callback held on the
 * heap. run_program leaves both the process reference and the callback to g_subprocess_wait_async.
 * on_ended takes ownership of both and reports the exit status, 128 plus the signal number, or
 * nothing when the wait failed.
 */
#include "platform/update_program.hpp"

#include <gio/gio.h>

#include <memory>

#include "platform/gobject_ptr.hpp"

namespace tevra {
namespace {

// A signal exit is reported like a shell does, for example SIGTERM (15) as 143.
constexpr int kSignalStatusBase = 128;

using Done = std::function<void(std::optional<int>)>;

void on_ended(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<Done> done(static_cast<Done*>(data));
  auto process = adopt(G_SUBPROCESS(source));  // the reference run_program() left for this call
  GError* raw_error = nullptr;
  const bool waited = g_subprocess_wait_finish(process.get(), result, &raw_error);
  GErrorPtr error(raw_error);
  // A failed wait reports nothing, the same answer as a program that could not be started.
  if (!waited) return (*done)(std::nullopt);
  if (g_subprocess_get_if_exited(process.get())) return (*done)(g_subprocess_get_exit_status(process.get()));
  (*done)(kSignalStatusBase + g_subprocess_get_term_sig(process.get()));
}

}  // namespace

void run_program(const std::vector<std::string>& argv, std::function<void(std::optional<int>)> done) {
  std::vector<const gchar*> arguments;
  for (const auto& argument : argv) arguments.push_back(argument.c_str());
  // g_subprocess_newv takes a NULL-terminated argument array.
  arguments.push_back(nullptr);
  GError* raw_error = nullptr;
  GSubprocess* process = g_subprocess_newv(arguments.data(), G_SUBPROCESS_FLAGS_NONE, &raw_error);
  GErrorPtr error(raw_error);
  if (!process) {
    g_warning("Could not start %s: %s", argv.front().c_str(), error ? error->message : "");
    return done(std::nullopt);
  }
  // The process reference is not dropped here; on_ended adopts it, and it frees the Done as well.
  g_subprocess_wait_async(process, nullptr, on_ended, new Done(std::move(done)));
}

}  // namespace tevra
