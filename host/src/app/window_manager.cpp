/*
 * Owns the app's windows in a map keyed by label. When a window's widget is destroyed, its
 * callback moves the AppWindow into closed_. An idle callback frees it later, so no AppWindow is
 * deleted while its own destroy signal is still running. When the map becomes empty,
 * on_last_closed runs.
 */
#include "app/window_manager.hpp"

#include <stdexcept>

namespace tevra {

WindowManager::WindowManager(const WebEnvironment& environment, const Dispatcher& dispatcher, std::string api_origin,
                             bool automation, std::function<void()> on_last_closed)
    : environment_(environment),
      dispatcher_(dispatcher),
      api_origin_(std::move(api_origin)),
      automation_(automation),
      on_last_closed_(std::move(on_last_closed)) {}

WindowManager::~WindowManager() {
  // A pending idle source still holds this pointer, so it is removed before the manager is gone.
  if (release_source_) g_source_remove(release_source_);
}

AppWindow* WindowManager::find(std::string_view label) const {
  auto match = windows_.find(label);
  return match == windows_.end() ? nullptr : match->second.get();
}

AppWindow& WindowManager::open(const WindowSpec& spec, std::optional<WindowPosition> position) {
  const std::string label(spec.label);
  if (find(label)) throw std::logic_error("a window labelled \"" + label + "\" is already open");
  // Under WebDriver every window's view is one of the session's windows.
  AppWebView::Options options{label, api_origin_, automation_};
  auto window = std::make_unique<AppWindow>(spec, position, environment_, dispatcher_, options,
                                            [this, label] { window_destroyed(label); });
  return *windows_.emplace(label, std::move(window)).first->second;
}

void WindowManager::window_destroyed(const std::string& label) {
  auto match = windows_.find(label);
  if (match == windows_.end()) return;
  closed_.push_back(std::move(match->second));
  windows_.erase(match);
  // Only one idle source is scheduled, however many windows close before it runs.
  if (!release_source_) release_source_ = g_idle_add(release_closed, this);
  if (windows_.empty()) on_last_closed_();
}

gboolean WindowManager::release_closed(gpointer self) {
  auto* manager = static_cast<WindowManager*>(self);
  manager->release_source_ = 0;
  manager->closed_.clear();
  return G_SOURCE_REMOVE;
}

}  // namespace tevra
