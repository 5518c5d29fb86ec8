#include "storage/schema.hpp"

#include <array>

namespace tevra::storage {

namespace {

constexpr const char* kAccountsAndSessions = R"sql(
CREATE TABLE users (
  id            TEXT PRIMARY KEY,              -- random UUID, shown to the client as user_id
  email         TEXT NOT NULL UNIQUE,          -- trimmed and lower-cased
  name          TEXT NOT NULL,
  password_hash TEXT NOT NULL,                 -- Argon2id string from libsodium
  created_at    TEXT NOT NULL                  -- ISO 8601 UTC
);

CREATE TABLE auth_tokens (
  token_hash BLOB PRIMARY KEY,                 -- SHA-256 of the token; the token itself is never stored
  user_id    TEXT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  kind       TEXT NOT NULL CHECK (kind IN ('user', 'support')),
  created_at TEXT NOT NULL,
  expires_at INTEGER NOT NULL,                 -- Unix seconds
  revoked    INTEGER NOT NULL DEFAULT 0 CHECK (revoked IN (0, 1))
);
CREATE INDEX auth_tokens_by_user ON auth_tokens (user_id);

-- Optional modules switched off (or back on) for one account; an account
-- without a row for a module has it on.
CREATE TABLE account_modules (
  user_id TEXT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  module  TEXT NOT NULL,
  enabled INTEGER NOT NULL CHECK (enabled IN (0, 1)),
  PRIMARY KEY (user_id, module)
);

CREATE TABLE staff_capabilities (
  user_id    TEXT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  capability TEXT NOT NULL,
  PRIMARY KEY (user_id, capability)
);
)sql";

constexpr std::array kMigrations{
    Migration{1, kAccountsAndSessions},
};

}  // namespace

std::span<const Migration> server_migrations() { return kMigrations; }

}  // namespace tevra::storage
