/*
 * Builds one app web view. content_manager_with_script creates a content manager carrying the
 * injected script. new_view creates the WebKit view on the shared environment's context and
 * settings with that manager. The constructor then attaches the command bridge, the view policies
 * and the page event runner to the view. The members' declaration order matters: the manager is
 * built before the view that uses it, and both before the bridge that takes them.
 */
#include "web/app_web_view.hpp"

#include "core/assets/asset_table.hpp"
#include "core/page/host_event.hpp"
#include "core/page/injected_script.hpp"
#include "tevra_deployment.hpp"

namespace tevra {
namespace {

GObjectPtr<WebKitUserContentManager> content_manager_with_script(const AppWebView::Options& options) {
  auto manager = adopt(webkit_user_content_manager_new());
  // Only pages of the app's origin get the globals and the bridge client.
  const std::string app_pages = std::string(deployment::kAppOrigin) + "/*";
  const char* allow_list[] = {app_pages.c_str(), nullptr};
  auto source = injected_script(options.window_label, options.api_origin);
  // Injected into the top frame only, at document start, so the globals exist before any page
  // script runs. No block list is given.
  WebKitUserScript* script =
      webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow_list, nullptr);
  webkit_user_content_manager_add_script(manager.get(), script);
  // The manager keeps its own reference to the script, so this one can be dropped.
  webkit_user_script_unref(script);
  return manager;
}

GObjectPtr<WebKitWebView> new_view(const WebEnvironment& environment, WebKitUserContentManager* content_manager,
                                   bool controlled_by_automation) {
  auto* view = g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", environment.context(), "user-content-manager",
                            content_manager, "settings", environment.settings(), "is-controlled-by-automation",
                            controlled_by_automation, nullptr);
  // g_object_ref_sink turns the new view's floating reference into a full one, which adopt then
  // owns.
  return adopt(WEBKIT_WEB_VIEW(g_object_ref_sink(view)));
}

}  // namespace

std::string shell_document_url() { return std::string(deployment::kAppOrigin) + std::string(kShellDocumentPath); }

AppWebView::AppWebView(const WebEnvironment& environment, const Dispatcher& dispatcher, const Options& options)
    : content_manager_(content_manager_with_script(options)),
      view_(new_view(environment, content_manager_.get(), options.controlled_by_automation)),
      bridge_(view_.get(), content_manager_.get(), options.window_label, dispatcher),
      policies_(view_.get()),
      events_(view_.get()) {}

void AppWebView::load_shell() { webkit_web_view_load_uri(view_.get(), shell_document_url().c_str()); }

void AppWebView::dispatch_event(std::string_view name, const nlohmann::json& detail, PageEvents::Done done) {
  // The script is built from the event's name and detail at once; events_ decides when it runs.
  events_.run(host_event_script(name, detail), std::move(done));
}

}  // namespace tevra
