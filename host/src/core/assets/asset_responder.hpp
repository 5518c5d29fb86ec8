#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/assets/asset_table.hpp"
#include "core/policy/content_policy.hpp"

namespace tevra {

struct AssetResponse {
  std::string content_type;
  std::string body;  // decompressed; for HTML with the nonce written in
  std::vector<std::pair<std::string, std::string>> headers;
};

// Answers request paths from the asset table. HTML responses (and only
// they) get the content policy with a fresh nonce, which is also written
// into the document, and are never cached.
class AssetResponder {
 public:
  using NonceSource = std::function<std::string()>;

  AssetResponder(const AssetTable& table, const ContentPolicy& policy, NonceSource make_nonce);

  AssetResponse respond(std::string_view request_path) const;

 private:
  const AssetTable& table_;
  const ContentPolicy& policy_;
  NonceSource make_nonce_;
};

}  // namespace tevra
