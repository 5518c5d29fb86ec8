/*
 * Connects one web view's script message handler to the Dispatcher and carries each answer back to
 * the page. The constructor registers the handler with reply support on the view's user content
 * manager and connects the detailed signal for that handler. The destructor disconnects the signal
 * and then unregisters the handler. Each message is parsed to JSON and dispatched with a Caller
 * built from the window label and the page's current URI. A shared PendingReply inside the Reply
 * callback lets the answer be sent whenever the dispatcher calls it.
 */
#include "web/command_bridge.hpp"

#include <memory>
#include <string>

#include "core/page/injected_script.hpp"

namespace tevra {
namespace {

// Holds the page's reply object (and the JavaScript context to build the
// value in) until the command answers.
class PendingReply {
 public:
  // Takes its own references to the reply and the context, so both stay valid after the signal
  // handler has returned.
  PendingReply(WebKitScriptMessageReply* reply, JSCContext* context)
      : reply_(webkit_script_message_reply_ref(reply)), context_(retain(context)) {}
  ~PendingReply() { webkit_script_message_reply_unref(reply_); }
  PendingReply(const PendingReply&) = delete;
  PendingReply& operator=(const PendingReply&) = delete;

  // A CommandError is sent as an error message; any other result must hold Json, since std::get
  // throws on a mismatched alternative.
  void send(const CommandResult& result) const {
    if (const auto* failure = std::get_if<CommandError>(&result)) {
      webkit_script_message_reply_return_error_message(reply_, failure->message.c_str());
      return;
    }
    // Compact dump (indent -1); invalid UTF-8 is replaced rather than throwing, and the text is
    // rebuilt as a value in the page's own context.
    auto text = std::get<Json>(result).dump(-1, ' ', false, Json::error_handler_t::replace);
    auto value = adopt(jsc_value_new_from_json(context_.get(), text.c_str()));
    webkit_script_message_reply_return_value(reply_, value.get());
  }

 private:
  WebKitScriptMessageReply* reply_;
  GObjectPtr<JSCContext> context_;
};

// Round-trips the value through JSON text; a value that cannot be serialised, or text that fails
// to parse (exceptions off), becomes a JSON null that is dispatched like any other message.
Json parse_message(JSCValue* message) {
  GCharPtr text(jsc_value_to_json(message, 0));
  if (!text) return nullptr;
  auto parsed = Json::parse(text.get(), nullptr, false);
  return parsed.is_discarded() ? Json(nullptr) : parsed;
}

}  // namespace

CommandBridge::CommandBridge(WebKitWebView* view, WebKitUserContentManager* content_manager,
                             std::string window_label, const Dispatcher& dispatcher)
    : view_(view),
      content_manager_(retain(content_manager)),
      window_label_(std::move(window_label)),
      dispatcher_(dispatcher) {
  const std::string handler(kBridgeHandlerName);
  webkit_user_content_manager_register_script_message_handler_with_reply(content_manager, handler.c_str(), nullptr);
  // The "::handler" detail limits this connection to messages posted to this bridge's handler.
  message_signal_ = connect_signal(content_manager, ("script-message-with-reply-received::" + handler).c_str(),
                                   on_message, this);
}

CommandBridge::~CommandBridge() {
  // The signal is disconnected first, so no message reaches a bridge that is being destroyed.
  message_signal_.disconnect();
  const std::string handler(kBridgeHandlerName);
  webkit_user_content_manager_unregister_script_message_handler(content_manager_.get(), handler.c_str());
}

gboolean CommandBridge::on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                                   gpointer self) {
  static_cast<const CommandBridge*>(self)->receive(message, reply);
  // TRUE tells WebKit the reply is handled here, possibly later through the PendingReply.
  return TRUE;
}

// The message comes from the untrusted web process: the dispatcher checks
// the page's origin, the message's shape and the window's permissions
// before any command runs.
void CommandBridge::receive(JSCValue* message, WebKitScriptMessageReply* reply) const {
  // Shared ownership lets the Reply callback be copied or kept after receive returns; the WebKit
  // reply is released when the last copy goes.
  auto pending = std::make_shared<PendingReply>(reply, jsc_value_get_context(message));
  // A view with no URI yet is reported with an empty page string.
  const char* page = webkit_web_view_get_uri(view_);
  dispatcher_.dispatch(Caller{window_label_, page ? page : ""}, parse_message(message),
                       Reply([pending](CommandResult result) { pending->send(result); }));
}

}  // namespace tevra
