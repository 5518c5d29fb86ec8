/*
 * Connects to the web context's automation-started signal. For each new session it sets the
 * product name and version, then answers the session's create-web-view requests with the view that
 * main_view returns.
 */
#include "app/automation.hpp"

#include <string>

#include "tevra_deployment.hpp"

namespace tevra {

AutomationSupport::AutomationSupport(WebKitWebContext* context, std::function<WebKitWebView*()> main_view)
    : main_view_(std::move(main_view)),
      started_signal_(connect_signal(context, "automation-started", on_automation_started, this)) {}

void AutomationSupport::on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer self) {
  auto* support = static_cast<AutomationSupport*>(self);
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, std::string(deployment::kProductName).c_str());
  webkit_application_info_set_version(info, deployment::kVersionMajor, deployment::kVersionMinor,
                                      deployment::kVersionPatch);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  // One connection is kept per session, so the vector grows by one each time a session starts, and
  // all of them end with this object.
  support->session_signals_.push_back(connect_signal(session, "create-web-view", on_create_web_view, self));
}

WebKitWebView* AutomationSupport::on_create_web_view(WebKitAutomationSession*, gpointer self) {
  return static_cast<AutomationSupport*>(self)->main_view_();
}

}  // namespace tevra
