#pragma once

#include "auth/auth_service.hpp"
#include "http/router.hpp"

namespace tevra::auth {

struct AuthSettings {
  bool signup_enabled = true;
};

// POST /auth/signup, POST /auth/login, GET /auth/config, POST /auth/support/end.
void add_auth_routes(http::Router& router, AuthService& service, AuthSettings settings);

}  // namespace tevra::auth
