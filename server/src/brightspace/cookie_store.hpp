#pragma once
// The account's pasted session cookie, kept sealed in brightspace_sessions.

#include <optional>
#include <string>
#include <string_view>

#include "brightspace/secret_box.hpp"
#include "brightspace/validator.hpp"
#include "storage/database.hpp"

namespace tevra::brightspace {

// Nothing when no cookie is stored or it no longer opens with the key.
std::optional<std::string> stored_cookie(storage::Database& database, const SecretBox& box,
                                         const std::string& user_id);

// Replaces the stored cookie; identity: who the environment said it belongs
// to, when it could be asked.
void store_cookie(storage::Database& database, const SecretBox& box, const std::string& user_id,
                  std::string_view cookie, const std::optional<Identity>& identity);

void forget_cookie(storage::Database& database, const std::string& user_id);

}  // namespace tevra::brightspace
