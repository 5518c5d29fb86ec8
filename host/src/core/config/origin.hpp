#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tevra {

// A web origin: scheme, host and optional port, lower-cased.
struct Origin {
  std::string scheme;
  std::string host;
  std::optional<std::uint16_t> port;

  std::string serialize() const;
  bool operator==(const Origin&) const = default;
};

// The origin of an absolute URL ("scheme://authority/..."). Refuses URLs
// with user information or a malformed authority, so that no prefix trick
// ("tevra://localhost@elsewhere") can pass for another origin.
std::optional<Origin> origin_of_url(std::string_view url);

// Parses text that must be exactly an HTTP(S) origin (one trailing "/" is
// tolerated). Used for configured origins that end up in the content policy,
// so anything that could smuggle other policy text is refused.
std::optional<Origin> parse_http_origin(std::string_view text);

// True when the URL belongs to the app's own origin (tevra://localhost).
bool is_app_origin_url(std::string_view url);

}  // namespace tevra
