#pragma once

#include "auth/auth_service.hpp"
#include "common/clock.hpp"
#include "http/router.hpp"

namespace tevra::auth {

struct AuthSettings {
  bool signup_enabled = true;
};

// POST /auth/signup, POST /auth/login (throttled by failures, on the
// clock), POST /auth/logout, GET /auth/config, POST /auth/support/end.
void add_auth_routes(http::Router& router, AuthService& service, AuthSettings settings,
                     const common::Clock& clock);

}  // namespace tevra::auth
