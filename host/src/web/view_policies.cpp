/*
 * Connects a web view's navigation and permission signals to the rules in view_rules and applies
 * their answers. Navigation and new-window actions are classified by URI into allow, open
 * externally or refuse, while response decisions are left to WebKit's default handling. Permission
 * requests other than user media are denied. Media requests are allowed only when
 * allows_media_capture accepts the page URI together with the requested audio, video and display
 * devices. Both handlers are static and receive no user data.
 */
#include "web/view_policies.hpp"

#include <string>

#include "core/page/view_rules.hpp"
#include "platform/uri_launcher.hpp"

namespace tevra {
namespace {

void apply(WebKitPolicyDecision* decision, NavigationVerdict verdict, const char* uri) {
  switch (verdict) {
    case NavigationVerdict::Allow:
      return webkit_policy_decision_use(decision);
    // The view ignores the navigation first, and then the URI is handed to the desktop's default
    // application; the launch result is discarded.
    case NavigationVerdict::OpenExternally:
      webkit_policy_decision_ignore(decision);
      return launch_default_application(uri, [](bool) {});
    case NavigationVerdict::Refuse:
      g_message("Refused to navigate to %s", uri);
      return webkit_policy_decision_ignore(decision);
  }
}

}  // namespace

ViewPolicies::ViewPolicies(WebKitWebView* view) {
  connections_.push_back(connect_signal(view, "decide-policy", on_decide_policy, nullptr));
  connections_.push_back(connect_signal(view, "permission-request", on_permission_request, nullptr));
}

gboolean ViewPolicies::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                        gpointer) {
  // Returning FALSE leaves response decisions to WebKit's default policy, so only navigation and
  // new-window actions reach the rules.
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  auto* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  // A request without a URI is classified as the empty string.
  if (!uri) uri = "";
  apply(decision, type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION ? classify_new_window(uri)
                                                                        : classify_navigation(uri),
        uri);
  // TRUE because the decision has already been used or ignored here.
  return TRUE;
}

gboolean ViewPolicies::on_permission_request(WebKitWebView* view, WebKitPermissionRequest* request, gpointer) {
  bool allowed = false;
  if (WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(request)) {
    auto* media = WEBKIT_USER_MEDIA_PERMISSION_REQUEST(request);
    const char* page = webkit_web_view_get_uri(view);
    allowed = allows_media_capture(page ? page : "", {webkit_user_media_permission_is_for_audio_device(media) != 0,
                                                      webkit_user_media_permission_is_for_video_device(media) != 0,
                                                      webkit_user_media_permission_is_for_display_device(media) != 0});
  }
  if (allowed) {
    webkit_permission_request_allow(request);
  } else {
    webkit_permission_request_deny(request);
  }
  return TRUE;
}

}  // namespace tevra
