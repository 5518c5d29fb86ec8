/*
 * Reads, writes and deletes one sealed session cookie per account in brightspace_sessions. Writing
 * seals the cookie with the SecretBox and upserts on user_id. Reading fetches the blob and opens
 * it with the same box, so a cookie sealed under another key reads as absent.
 */
#include "brightspace/cookie_store.hpp"

#include <span>

#include "common/time.hpp"

namespace tevra::brightspace {

std::optional<std::string> stored_cookie(storage::Database& database, const SecretBox& box,
                                         const std::string& user_id) {
  auto sealed = database.read([&](storage::Connection& connection) -> std::optional<storage::Blob> {
    auto query = connection.prepare("SELECT sealed FROM brightspace_sessions WHERE user_id = ?");
    query.bind_all(user_id);
    if (!query.step()) return std::nullopt;
    return query.column_blob(0);
  });
  // The blob is opened after the read callback has returned, outside the database access.
  if (!sealed) return std::nullopt;
  return box.open(*sealed);
}

void store_cookie(storage::Database& database, const SecretBox& box, const std::string& user_id,
                  std::string_view cookie, const std::optional<Identity>& identity) {
  // Sealing happens before the write callback, so only the insert runs inside the write. Each call
  // draws a fresh nonce, so the stored blob differs even when the cookie is the same.
  storage::Blob sealed = box.seal(cookie);
  database.write([&](storage::Connection& connection) {
    auto insert = connection.prepare(
        "INSERT INTO brightspace_sessions (user_id, sealed, stored_at, checked_user)"
        " VALUES (?, ?, ?, ?) ON CONFLICT (user_id) DO UPDATE SET sealed = excluded.sealed,"
        " stored_at = excluded.stored_at, checked_user = excluded.checked_user");
    insert.bind(1, std::string_view(user_id))
        .bind(2, std::span<const unsigned char>(sealed))
        .bind(3, std::string_view(common::iso_utc_now()));
    if (identity) {
      insert.bind(4, std::string_view(identity->user));
    } else {
      // checked_user is stored as NULL when the environment could not be asked who owns the
      // cookie.
      insert.bind(4, storage::Null{});
    }
    insert.run();
  });
}

void forget_cookie(storage::Database& database, const std::string& user_id) {
  database.write([&](storage::Connection& connection) {
    connection.prepare("DELETE FROM brightspace_sessions WHERE user_id = ?")
        .bind_all(user_id)
        .run();
  });
}

}  // namespace tevra::brightspace
