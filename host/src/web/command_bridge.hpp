#pragma once

#include <webkit2/webkit2.h>

#include <string>

#include "core/bridge/dispatcher.hpp"
#include "platform/gobject_ptr.hpp"

namespace tevra {

// The bridge of one web view: receives messages posted to the script
// message handler "tevra" of the view's own user content manager, so the
// calling window is known, and answers each through its reply object,
// possibly later from another main-loop callback.
class CommandBridge {
 public:
  CommandBridge(WebKitWebView* view, WebKitUserContentManager* content_manager, std::string window_label,
                const Dispatcher& dispatcher);
  ~CommandBridge();
  CommandBridge(const CommandBridge&) = delete;
  CommandBridge& operator=(const CommandBridge&) = delete;

 private:
  static gboolean on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                             gpointer self);
  void receive(JSCValue* message, WebKitScriptMessageReply* reply) const;

  WebKitWebView* view_;  // borrowed: the view owns the content manager that owns this bridge's handler
  GObjectPtr<WebKitUserContentManager> content_manager_;
  std::string window_label_;
  const Dispatcher& dispatcher_;
  SignalConnection message_signal_;
};

}  // namespace tevra
