#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_window.hpp"

namespace tevra {

// The open windows, by label. A label is unique among open windows; when
// the last window is gone, `on_last_closed` runs (the process ends).
class WindowManager {
 public:
  WindowManager(const WebEnvironment& environment, const Dispatcher& dispatcher, std::string api_origin,
                bool automation, std::function<void()> on_last_closed);
  ~WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  AppWindow* find(std::string_view label) const;

  // Creates and shows the window, at `position` when given; throws
  // std::logic_error when a window with that label is open.
  AppWindow& open(const WindowSpec& spec, std::optional<WindowPosition> position = std::nullopt);

 private:
  void window_destroyed(const std::string& label);
  static gboolean release_closed(gpointer self);

  const WebEnvironment& environment_;
  const Dispatcher& dispatcher_;
  std::string api_origin_;
  bool automation_;
  std::function<void()> on_last_closed_;
  std::map<std::string, std::unique_ptr<AppWindow>, std::less<>> windows_;
  // Windows whose widgets are destroyed, released from an idle callback
  // rather than inside their own "destroy" signal.
  std::vector<std::unique_ptr<AppWindow>> closed_;
  guint release_source_ = 0;
};

}  // namespace tevra
