#pragma once

#include <span>

#include "storage/migrations.hpp"

namespace tevra::storage {

// The server's schema history, oldest first. Append new steps; never edit
// one that has shipped.
std::span<const Migration> server_migrations();

}  // namespace tevra::storage
