/*
 * Judges web view navigation, new-window requests and media permissions from URL text alone; a
 * navigation that does not stay in the view is judged by the new-window rule.
 */
#include "core/page/view_rules.hpp"

#include "core/commands/open_url_command.hpp"
#include "core/config/origin.hpp"

namespace tevra {

NavigationVerdict classify_navigation(std::string_view url) {
  if (is_app_origin_url(url) || url == "about:blank" || url == "about:srcdoc") return NavigationVerdict::Allow;
  constexpr std::string_view blob_prefix = "blob:";
  // A blob: URL names its creating origin after the prefix, so stripping "blob:" lets the
  // app-origin test judge it.
  if (url.starts_with(blob_prefix) && is_app_origin_url(url.substr(blob_prefix.size()))) {
    return NavigationVerdict::Allow;
  }
  return classify_new_window(url);
}

NavigationVerdict classify_new_window(std::string_view url) {
  return is_external_url(url) ? NavigationVerdict::OpenExternally : NavigationVerdict::Refuse;
}

bool allows_media_capture(std::string_view page_url, MediaRequest request) {
  return is_app_origin_url(page_url) && request.audio && !request.video && !request.display;
}

}  // namespace tevra
