#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <vector>

#include "platform/gobject_ptr.hpp"

namespace tevra {

// Lets WebKitWebDriver drive the app (started with --automation): each
// automation session gets the main window's web view as its browsing
// context; `main_view` creates the main window again if it is gone.
class AutomationSupport {
 public:
  AutomationSupport(WebKitWebContext* context, std::function<WebKitWebView*()> main_view);
  AutomationSupport(const AutomationSupport&) = delete;
  AutomationSupport& operator=(const AutomationSupport&) = delete;

 private:
  static void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer self);
  static WebKitWebView* on_create_web_view(WebKitAutomationSession*, gpointer self);

  std::function<WebKitWebView*()> main_view_;
  SignalConnection started_signal_;
  std::vector<SignalConnection> session_signals_;
};

}  // namespace tevra
