/*
 * Builds the response for a request path from the asset table. HTML responses get a fresh nonce,
 * inserted into the body and matched by the Content-Security-Policy header. They also get
 * no-store, so each load passes through here again.
 */
#include "core/assets/asset_responder.hpp"

#include "core/assets/content_type.hpp"
#include "core/policy/nonce.hpp"

namespace tevra {

AssetResponder::AssetResponder(const AssetTable& table, const ContentPolicy& policy, NonceSource make_nonce)
    : table_(table), policy_(policy), make_nonce_(std::move(make_nonce)) {}

AssetResponse AssetResponder::respond(std::string_view request_path) const {
  const auto& entry = table_.resolve(request_path);
  AssetResponse response{std::string(entry.content_type), table_.read(entry), {}};
  if (entry.content_type == kHtmlContentType) {
    auto nonce = make_nonce_();
    response.body = with_nonce(response.body, nonce);
    response.headers.emplace_back("Content-Security-Policy", policy_.header_value(nonce));
    response.headers.emplace_back("Cache-Control", "no-store");
  }
  return response;
}

}  // namespace tevra
