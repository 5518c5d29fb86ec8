/*
 * Queues scripts until the view's current document has finished loading, then evaluates them
 * asynchronously and tells each caller whether the script ran. The load-changed handler clears
 * loaded_ at LOAD_STARTED. At LOAD_FINISHED it sets loaded_ again and flushes the queue. Results
 * come back through on_evaluated, which owns the heap-allocated Done.
 */
#include "web/page_events.hpp"

#include <memory>

namespace tevra {

PageEvents::PageEvents(WebKitWebView* view)
    : view_(view), load_signal_(connect_signal(view, "load-changed", on_load_changed, this)) {}

PageEvents::~PageEvents() {
  load_signal_.disconnect();
  for (auto& waiting : waiting_) waiting.done(false);
}

void PageEvents::run(std::string script, Done done) {
  if (!loaded_) {
    waiting_.push_back({std::move(script), std::move(done)});
    return;
  }
  evaluate(script, std::move(done));
}

void PageEvents::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
  auto* events = static_cast<PageEvents*>(self);
  if (event == WEBKIT_LOAD_STARTED) events->loaded_ = false;
  if (event != WEBKIT_LOAD_FINISHED) return;
  events->loaded_ = true;
  // The queue is moved out and then cleared, so waiting_ is in a known empty state while the saved
  // items are evaluated.
  auto waiting = std::move(events->waiting_);
  events->waiting_.clear();
  for (auto& item : waiting) events->evaluate(item.script, std::move(item.done));
}

void PageEvents::evaluate(const std::string& script, Done done) {
  // The pending evaluation holds a reference to the view, so the callback
  // runs (with an error if the view goes away) and frees `done`.
  webkit_web_view_evaluate_javascript(view_, script.c_str(), static_cast<gssize>(script.size()), nullptr, nullptr,
                                      nullptr, on_evaluated, new Done(std::move(done)));
}

void PageEvents::on_evaluated(GObject* view, GAsyncResult* result, gpointer done) {
  // The unique_ptr deletes the Done allocated in evaluate on every path, the error path included.
  std::unique_ptr<Done> report(static_cast<Done*>(done));
  GError* raw_error = nullptr;
  auto value = adopt(webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &raw_error));
  GErrorPtr error(raw_error);
  if (error) g_warning("Could not dispatch a host event: %s", error->message);
  (*report)(!error);
}

}  // namespace tevra
