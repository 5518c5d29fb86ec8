#pragma once
// Asks the learning environment who a session cookie belongs to. Without a
// configured environment, or with no route to it, no session is confirmed.

#include <optional>
#include <string>
#include <string_view>

namespace tevra::brightspace {

struct Identity {
  std::string user;         // "First Last"
  std::string unique_name;  // the login name
};

enum class Verdict { valid, rejected, unreachable };

struct Check {
  Verdict verdict;
  std::optional<Identity> identity;  // when valid
};

class SessionValidator {
public:
  // origin: "https://ava.exemplo.edu.br"; empty: nothing is ever confirmed.
  explicit SessionValidator(std::string origin);

  // Never logs the cookie.
  Check check(std::string_view cookie) const;

private:
  std::string origin_;
};

}  // namespace tevra::brightspace
