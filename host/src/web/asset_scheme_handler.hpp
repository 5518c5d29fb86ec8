#pragma once

#include <webkit2/webkit2.h>

#include "core/assets/asset_responder.hpp"

namespace tevra {

// Serves the app's origin (tevra://localhost) from the built-in asset
// table, in process: no network listener is opened.
class AssetSchemeHandler {
 public:
  explicit AssetSchemeHandler(const AssetResponder& responder);

  // Registers the scheme on `context`; this object must outlive it.
  void register_on(WebKitWebContext* context);

 private:
  static void on_request(WebKitURISchemeRequest* request, gpointer self);
  void serve(WebKitURISchemeRequest* request) const;

  const AssetResponder& responder_;
};

}  // namespace tevra
