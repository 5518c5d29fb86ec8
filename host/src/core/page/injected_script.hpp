#pragma once

#include <string>
#include <string_view>

namespace tevra {

// The name of the script message handler (with reply) that carries bridge
// messages: window.webkit.messageHandlers.tevra.
inline constexpr std::string_view kBridgeHandlerName = "tevra";

// The script the host injects at document start into the top frame of every
// web view of the app's origin. It defines, non-writable,
//   window.__TEVRA_WINDOW__  the window label,
//   window.__TEVRA_CONFIG__  { apiOrigin },
//   window.__TEVRA_IPC__     { invoke(command, args) }, a promise of the
//                            command's value that rejects with an Error whose
//                            message is the host's error text,
// and the link opener's click handler: a primary-button click without Meta or
// Alt, that no earlier handler cancelled, on a link opened in a new context
// (target "_blank", or Ctrl or Shift held) with an external scheme, goes to
// open_url instead of the web view.
std::string injected_script(std::string_view window_label, std::string_view api_origin);

}  // namespace tevra
