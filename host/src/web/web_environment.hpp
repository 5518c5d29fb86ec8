#pragma once

#include <webkit2/webkit2.h>

#include "core/assets/asset_responder.hpp"
#include "core/config/runtime_settings.hpp"
#include "platform/gobject_ptr.hpp"
#include "web/asset_scheme_handler.hpp"

namespace tevra {

// What every web view of the app shares: one web context with a persistent
// data directory (local storage shared between windows and kept across
// restarts), the app's scheme, and one set of settings.
class WebEnvironment {
 public:
  WebEnvironment(const AssetResponder& responder, const RuntimeSettings& settings, bool automation_allowed);
  WebEnvironment(const WebEnvironment&) = delete;
  WebEnvironment& operator=(const WebEnvironment&) = delete;

  WebKitWebContext* context() const { return context_.get(); }
  WebKitSettings* settings() const { return settings_.get(); }

 private:
  AssetSchemeHandler scheme_handler_;
  GObjectPtr<WebKitWebsiteDataManager> data_manager_;
  GObjectPtr<WebKitWebContext> context_;
  GObjectPtr<WebKitSettings> settings_;
};

}  // namespace tevra
