/*
 * Runs work on a GLib worker thread and reports back through a GTask callback. run()
 * heap-allocates the Job, run_job uses it on the worker, and finish_job frees it after calling
 * done.
 */
#include "platform/glib_blocking_pool.hpp"

#include <gio/gio.h>

#include <memory>

namespace tevra {
namespace {

struct Job {
  std::function<void()> work;
  std::function<void(bool)> done;
};

void run_job(GTask* task, gpointer, gpointer task_data, GCancellable*) {
  auto* job = static_cast<Job*>(task_data);
  // Work that throws is reported as done(false) rather than escaping the worker thread.
  try {
    job->work();
    g_task_return_boolean(task, TRUE);
  } catch (...) {
    g_task_return_boolean(task, FALSE);
  }
}

void finish_job(GObject*, GAsyncResult* result, gpointer data) {
  std::unique_ptr<Job> job(static_cast<Job*>(data));
  bool completed = g_task_propagate_boolean(G_TASK(result), nullptr);
  job->done(completed);
}

}  // namespace

void GlibBlockingPool::run(std::function<void()> work, std::function<void(bool completed)> done) {
  auto* job = new Job{std::move(work), std::move(done)};
  GTask* task = g_task_new(nullptr, nullptr, finish_job, job);
  g_task_set_task_data(task, job, nullptr);
  g_task_run_in_thread(task, run_job);
  g_object_unref(task);
}

}  // namespace tevra
