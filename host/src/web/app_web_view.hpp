#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/bridge/dispatcher.hpp"
#include "platform/gobject_ptr.hpp"
#include "web/command_bridge.hpp"
#include "web/page_events.hpp"
#include "web/view_policies.hpp"
#include "web/web_environment.hpp"

namespace tevra {

// One web view of the app: its own user content manager (so the bridge
// knows the window), the injected script, the bridge and the policies.
class AppWebView {
 public:
  struct Options {
    std::string window_label;
    std::string api_origin;
    bool controlled_by_automation = false;
  };

  AppWebView(const WebEnvironment& environment, const Dispatcher& dispatcher, const Options& options);
  AppWebView(const AppWebView&) = delete;
  AppWebView& operator=(const AppWebView&) = delete;

  WebKitWebView* view() const { return view_.get(); }
  GtkWidget* widget() const { return GTK_WIDGET(view_.get()); }

  // Loads the shell document from the app's origin.
  void load_shell();

  // Dispatches the host event `name` with `detail` into the page, once the
  // document being loaded (if any) has finished loading.
  void dispatch_event(std::string_view name, const nlohmann::json& detail, PageEvents::Done done);

 private:
  GObjectPtr<WebKitUserContentManager> content_manager_;
  GObjectPtr<WebKitWebView> view_;
  CommandBridge bridge_;
  ViewPolicies policies_;
  PageEvents events_;
};

// The URL every window starts on.
std::string shell_document_url();

}  // namespace tevra
