#pragma once
// Staff capabilities: what each staff account may see and do in the admin
// console. A normal account has none.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "storage/sqlite.hpp"

namespace tevra::admin {

// Every capability the console knows, in the console's order.
inline constexpr std::array<std::string_view, 9> kCapabilities{
    "customers:read", "customers:write", "support:read", "support:write", "traces:read",
    "traces:content", "config:read",     "config:write", "audit:read",
};

// The account's capabilities, in the order of kCapabilities.
std::vector<std::string> capabilities_of(storage::Connection& connection, std::string_view user_id);

// Grants every capability; granting one the account already has is harmless.
void grant_all_capabilities(storage::Connection& connection, std::string_view user_id);

}  // namespace tevra::admin
