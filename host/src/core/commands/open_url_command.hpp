#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "core/bridge/command_table.hpp"

namespace tevra {

// The link opener service and its one command.
inline constexpr std::string_view kOpenerService = "opener";
inline constexpr std::string_view kOpenUrl = "open_url";

inline constexpr std::string_view kUrlNotAllowed = "URL not allowed";
inline constexpr std::string_view kCouldNotOpenUrl = "Could not open the URL";

// Schemes handed to the user's default applications (browser, mail, phone).
inline constexpr std::array<std::string_view, 4> kExternalSchemes{"http", "https", "mailto", "tel"};

// True for an absolute URL with one of the external schemes (HTTP(S) with a
// host), free of spaces and control characters.
bool is_external_url(std::string_view url);

// Opens a URL in the user's default application and reports on the event
// loop whether that worked.
using UrlLauncher = std::function<void(const std::string& url, std::function<void(bool opened)> done)>;

// Registers the shell command open_url {url}.
void register_open_url_command(CommandTable& table, UrlLauncher launch);

}  // namespace tevra
