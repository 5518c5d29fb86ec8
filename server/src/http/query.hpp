#pragma once
// Query-string parameters of GET routes, checked like body members: a bad
// value is a 422 naming the parameter.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <httplib.h>

namespace tevra::http {

// The parameter as a whole number within [low, high], fallback when absent.
int query_int(const httplib::Request& request, std::string_view name, int fallback, int low,
              int high);

// The parameter's text, or nothing when absent.
std::optional<std::string> query_text(const httplib::Request& request, std::string_view name);

}  // namespace tevra::http
