/*
 * Fills a fixed JavaScript template by replacing each @NAME@ marker with a JSON literal of its
 * value: the handler name, the window label, the API origin, the list of external protocols and
 * the open-url command name. JSON strings and arrays are valid JavaScript expressions, so each
 * value lands as data in an expression position. app_content_policy hashes this exact output for
 * script-src, so the same label and origin must always produce the same bytes.
 */
#include "core/page/injected_script.hpp"

#include <nlohmann/json.hpp>

#include "core/commands/open_url_command.hpp"

namespace tevra {
namespace {

constexpr std::string_view kTemplate = R"JS((() => {
  "use strict";
  const handler = window.webkit.messageHandlers[@HANDLER@];
  const define = (name, value) =>
    Object.defineProperty(window, name, { value, writable: false, configurable: false, enumerable: false });
  const invoke = (command, args = {}) =>
    handler.postMessage({ command, args }).catch((failure) => {
      throw new Error(typeof failure === "string" ? failure : (failure && failure.message) || String(failure));
    });
  define("__TEVRA_WINDOW__", @LABEL@);
  define("__TEVRA_CONFIG__", Object.freeze({ apiOrigin: @API_ORIGIN@ }));
  define("__TEVRA_IPC__", Object.freeze({ invoke }));

  const externalProtocols = new Set(@PROTOCOLS@);
  window.addEventListener("click", (event) => {
    if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;
    const link = event.target instanceof Element ? event.target.closest("a[href], area[href]") : null;
    if (!link) return;
    if (link.getAttribute("target") !== "_blank" && !event.ctrlKey && !event.shiftKey) return;
    let url;
    try {
      url = new URL(link.getAttribute("href"), document.baseURI);
    } catch {
      return;
    }
    if (!externalProtocols.has(url.protocol)) return;
    event.preventDefault();
    invoke(@OPEN_URL@, { url: url.href }).catch((error) => console.error(error));
  });
})();
)JS";

// Replaces only the first occurrence, and each marker appears once in kTemplate; a missing marker
// makes find return npos, for which std::string::replace throws std::out_of_range.
void replace(std::string& text, std::string_view marker, const std::string& value) {
  auto at = text.find(marker);
  text.replace(at, marker.size(), value);
}

}  // namespace

std::string injected_script(std::string_view window_label, std::string_view api_origin) {
  nlohmann::json protocols = nlohmann::json::array();
  // URL.protocol keeps the trailing colon, so a scheme such as "mailto" is stored as "mailto:" to
  // match it.
  for (auto scheme : kExternalSchemes) protocols.push_back(std::string(scheme) + ":");

  std::string script(kTemplate);
  replace(script, "@HANDLER@", nlohmann::json(kBridgeHandlerName).dump());
  replace(script, "@LABEL@", nlohmann::json(window_label).dump());
  replace(script, "@API_ORIGIN@", nlohmann::json(api_origin).dump());
  replace(script, "@PROTOCOLS@", protocols.dump());
  replace(script, "@OPEN_URL@", nlohmann::json(kOpenUrl).dump());
  return script;
}

}  // namespace tevra
