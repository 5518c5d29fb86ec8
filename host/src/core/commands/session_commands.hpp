#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

#include "core/bridge/command_table.hpp"
#include "core/tasks/blocking_pool.hpp"
#include "core/vault/secret_store.hpp"

namespace tevra {

inline constexpr std::string_view kReadSession = "read_session";
inline constexpr std::string_view kWriteSession = "write_session";
inline constexpr std::string_view kDeleteSession = "delete_session";

// The largest session text the vault keeps, in UTF-8 bytes.
inline constexpr std::size_t kMaxSessionBytes = 16384;

inline constexpr std::string_view kSessionAccessDenied = "Session access denied";
inline constexpr std::string_view kCredentialStoreUnavailable = "Credential store unavailable";
inline constexpr std::string_view kCouldNotRestoreSession = "Could not restore session";
inline constexpr std::string_view kCouldNotSaveSession = "Could not save session";
inline constexpr std::string_view kCouldNotRemoveSession = "Could not remove session";
inline constexpr std::string_view kSessionTooLarge = "Session too large";

// Opens the session entry of the secret store; nullptr when the
// secret-storage client cannot create it.
using SecretStoreOpener = std::function<std::unique_ptr<SecretStore>()>;

// Registers read_session, write_session and delete_session. The store is
// opened on the event loop; every store call runs on `pool`. `pool` must
// outlive the table.
void register_session_commands(CommandTable& table, SecretStoreOpener open_store, BlockingPool& pool);

}  // namespace tevra
