#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/gobject_ptr.hpp"

namespace tevra {

// Runs host event scripts in a web view's page. A script sent while a
// document is loading waits until that document has finished loading:
// run earlier it would reach the page that is going away, or a page whose
// modules have not yet added their listeners, and the event would be lost.
class PageEvents {
 public:
  using Done = std::function<void(bool delivered)>;

  explicit PageEvents(WebKitWebView* view);
  // Scripts still waiting are reported as not delivered.
  ~PageEvents();
  PageEvents(const PageEvents&) = delete;
  PageEvents& operator=(const PageEvents&) = delete;

  void run(std::string script, Done done);

 private:
  struct Waiting {
    std::string script;
    Done done;
  };

  static void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self);
  static void on_evaluated(GObject* view, GAsyncResult* result, gpointer done);
  void evaluate(const std::string& script, Done done);

  WebKitWebView* view_;  // borrowed from the AppWebView that owns this
  bool loaded_ = false;
  std::vector<Waiting> waiting_;
  SignalConnection load_signal_;
};

}  // namespace tevra
