#pragma once

#include <string_view>

namespace tevra {

enum class NavigationVerdict {
  Allow,           // stays in the web view
  OpenExternally,  // refused here, handed to the user's default application
  Refuse,
};

// Where a web view may go: the app's own origin (with its blob: URLs and
// about:blank/about:srcdoc for frames) stays; external links (http, https,
// mailto, tel) open in the user's applications; anything else is refused.
NavigationVerdict classify_navigation(std::string_view url);

// A request for a new window: external links open in the user's
// applications, everything else is refused.
NavigationVerdict classify_new_window(std::string_view url);

// WebKit permission requests are denied except the microphone alone (no
// camera, no screen) for a page of the app's own origin, for dictation.
struct MediaRequest {
  bool audio;
  bool video;
  bool display;
};
bool allows_media_capture(std::string_view page_url, MediaRequest request);

}  // namespace tevra
