#pragma once

#include <webkit2/webkit2.h>

#include <vector>

#include "platform/gobject_ptr.hpp"

namespace tevra {

// Keeps a web view on the app's origin and answers its permission requests:
// navigations elsewhere and new-window requests open external links in the
// user's applications and are otherwise refused; permission requests are
// denied except the microphone for the app's own pages.
class ViewPolicies {
 public:
  explicit ViewPolicies(WebKitWebView* view);

 private:
  static gboolean on_decide_policy(WebKitWebView* view, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, gpointer);
  static gboolean on_permission_request(WebKitWebView* view, WebKitPermissionRequest* request, gpointer);

  std::vector<SignalConnection> connections_;
};

}  // namespace tevra
