#pragma once

#include <string_view>

namespace tevra {

// What the user sees of a focus session outside the main window: the
// widget window's title and the alert that ends the session.
inline constexpr std::string_view kFocusSessionTitle = "Sessão de foco";
inline constexpr std::string_view kFocusAlertBody = "Seu tempo de foco terminou.";

}  // namespace tevra
