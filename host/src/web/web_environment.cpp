#include "web/web_environment.hpp"

#include <string>

#include "tevra_deployment.hpp"

namespace tevra {
namespace {

// <XDG base directory>/<application identifier>
std::string app_directory(const char* base) {
  GCharPtr path(g_build_filename(base, std::string(deployment::kAppId).c_str(), nullptr));
  return path.get();
}

GObjectPtr<WebKitWebsiteDataManager> persistent_data_manager() {
  auto data = app_directory(g_get_user_data_dir());
  auto cache = app_directory(g_get_user_cache_dir());
  return adopt(webkit_website_data_manager_new("base-data-directory", data.c_str(), "base-cache-directory",
                                               cache.c_str(), nullptr));
}

GObjectPtr<WebKitSettings> view_settings(const RuntimeSettings& runtime) {
  auto settings = adopt(webkit_settings_new());
  // Software rendering was the fastest and most reliable on the machines we
  // measured; WebGL keeps working.
  webkit_settings_set_hardware_acceleration_policy(settings.get(), WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  // Dictation records from the microphone (the permission policy allows
  // audio capture for the app's own pages only).
  webkit_settings_set_enable_media_stream(settings.get(), TRUE);
  webkit_settings_set_enable_write_console_messages_to_stdout(settings.get(), runtime.console_to_stdout);
  return settings;
}

}  // namespace

WebEnvironment::WebEnvironment(const AssetResponder& responder, const RuntimeSettings& settings,
                               bool automation_allowed)
    : scheme_handler_(responder),
      data_manager_(persistent_data_manager()),
      context_(adopt(webkit_web_context_new_with_website_data_manager(data_manager_.get()))),
      settings_(view_settings(settings)) {
  scheme_handler_.register_on(context_.get());
  webkit_web_context_set_automation_allowed(context_.get(), automation_allowed);
}

}  // namespace tevra
