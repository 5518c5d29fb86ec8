#pragma once

#include <cstdint>
#include <string_view>

#include "core/bridge/command_table.hpp"
#include "core/update/updater.hpp"

namespace tevra {

// The updater service and its commands.
inline constexpr std::string_view kUpdaterService = "updater";
inline constexpr std::string_view kUpdateCheck = "update_check";
inline constexpr std::string_view kUpdateDownloadAndInstall = "update_download_and_install";
inline constexpr std::string_view kUpdateClose = "update_close";

inline constexpr std::string_view kInvalidTimeout = "Invalid timeout";

// The longest check time-out a page may ask for: 5 minutes.
inline constexpr std::int64_t kLongestUpdateCheckMs = 300'000;

// Registers the shell commands
//   update_check {timeout_ms} -> null (no update) or
//     {rid, version, currentVersion, date, body, raw}
//   update_download_and_install {rid} -> null, once installed
//   update_close {rid} -> null
// `updater` must outlive the table.
void register_update_commands(CommandTable& table, Updater& updater);

}  // namespace tevra
