/*
 * Decides which URLs the opener service may hand to the desktop and registers open_url, which
 * checks the url argument before calling the injected launcher and turns its completion flag into
 * a resolve or a reject.
 */
#include "core/commands/open_url_command.hpp"

#include <algorithm>
#include <cctype>

#include "core/config/origin.hpp"

namespace tevra {

bool is_external_url(std::string_view url) {
  // Any byte at or below space, or DEL, refuses the whole URL, so no whitespace or control
  // character reaches the launcher.
  if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; })) return false;
  auto colon = url.find(':');
  if (colon == std::string_view::npos) return false;
  std::string scheme(url.substr(0, colon));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (std::find(kExternalSchemes.begin(), kExternalSchemes.end(), scheme) == kExternalSchemes.end()) return false;
  // For http and https a parsable origin is also required; for example "https:foo" has a listed
  // scheme but no "://", so it fails.
  if (scheme == "http" || scheme == "https") return origin_of_url(url).has_value();
  // mailto and tel need something after the colon: "tel:" alone is refused.
  return url.size() > colon + 1;
}

void register_open_url_command(CommandTable& table, UrlLauncher launch) {
  table.add({std::string(kOpenUrl),
             std::string(kOpenerService),
             {{"url", ArgumentType::String}},
             [launch](const CommandCall& call, Reply reply) {
               const auto& url = call.args.at("url").get_ref<const std::string&>();
               if (!is_external_url(url)) return reply.reject(std::string(kUrlNotAllowed));
               launch(url, [reply](bool opened) {
                 if (opened) return reply.resolve(nullptr);
                 reply.reject(std::string(kCouldNotOpenUrl));
               });
             }});
}

}  // namespace tevra
