#pragma once
// Checks of a request's framing headers, made before anything reads its
// body: a request whose body length is ambiguous could smuggle a second
// request behind a refused one, and ranges are never served.

#include <optional>
#include <string_view>

#include <httplib.h>

namespace tevra::http {

struct Refusal {
  int status;
  std::string_view text;
};

// Why the request is refused, or nothing when its framing is sound.
std::optional<Refusal> framing_refusal(const httplib::Request& request);

}  // namespace tevra::http
