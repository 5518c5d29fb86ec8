/*
 * Adapts WindowManager to the FocusWindowControl interface used by the focus widget commands. It
 * keeps only a reference, so the manager must outlive it; in Host it is declared after windows_.
 */
#pragma once

#include "app/window_manager.hpp"
#include "core/commands/focus_widget_commands.hpp"

namespace tevra {

// The focus widget commands' window operations over the app's windows.
class FocusWindows final : public FocusWindowControl {
 public:
  explicit FocusWindows(WindowManager& windows);

  bool is_open(std::string_view label) const override;
  bool open_focus_widget() override;
  bool close(std::string_view label) override;
  bool rebuild_main() override;
  void bring_forward(std::string_view label) override;
  void send_event(std::string_view label, std::string_view event, const Json& detail,
                  std::function<void(bool delivered)> done) override;

 private:
  WindowManager& windows_;
};

}  // namespace tevra
