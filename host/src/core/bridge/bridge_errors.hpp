#pragma once

#include <string_view>

namespace tevra {

// The bridge's own error texts, answered before any command code runs.
inline constexpr std::string_view kMalformedMessage = "Malformed command message";
inline constexpr std::string_view kUnknownCommand = "Unknown command";
// The same word the window-checking commands answer, so a refusal reads alike
// whichever of the two checks made it.
inline constexpr std::string_view kCommandNotAllowed = "Denied";
// A command failed in a way it did not describe itself.
inline constexpr std::string_view kCommandFailed = "Command failed";

}  // namespace tevra
