/*
 * Carries out the focus widget commands' window operations on WindowManager. Windows are found by
 * label, and failures are reported as false rather than thrown. The focus widget is placed using
 * the main window's monitor and the primary monitor, both in physical pixels.
 */
#include "app/focus_windows.hpp"

#include <exception>
#include <optional>

#include "app/main_window.hpp"

namespace tevra {
namespace {

// Multiplies the logical geometry by the scale factor: x 1920 and width 1280 at scale 2 become
// 3840 and 2560. The scale itself is passed as the last value.
MonitorArea physical_area(GdkMonitor* monitor) {
  GdkRectangle logical;
  gdk_monitor_get_geometry(monitor, &logical);
  const int scale = gdk_monitor_get_scale_factor(monitor);
  return {logical.x * scale, logical.y * scale, logical.width * scale, scale};
}

// Empty when there is no window, when it has no GdkWindow yet, or when GDK finds no monitor for
// it.
std::optional<MonitorArea> monitor_of(const AppWindow* window) {
  if (!window) return std::nullopt;
  GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(window->window()));
  if (!surface) return std::nullopt;
  GdkMonitor* monitor = gdk_display_get_monitor_at_window(gdk_window_get_display(surface), surface);
  if (!monitor) return std::nullopt;
  return physical_area(monitor);
}

std::optional<MonitorArea> primary_monitor() {
  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* monitor = display ? gdk_display_get_primary_monitor(display) : nullptr;
  if (!monitor) return std::nullopt;
  return physical_area(monitor);
}

}  // namespace

FocusWindows::FocusWindows(WindowManager& windows) : windows_(windows) {}

bool FocusWindows::is_open(std::string_view label) const { return windows_.find(label) != nullptr; }

bool FocusWindows::open_focus_widget() {
  const auto position = focus_widget_position(monitor_of(windows_.find(kMainWindow)), primary_monitor());
  try {
    // Throws std::logic_error if a focus window is already open; that becomes false here.
    windows_.open(kFocusWindowSpec, position);
    return true;
  } catch (const std::exception& error) {
    g_warning("Could not open the focus window: %s", error.what());
    return false;
  }
}

bool FocusWindows::close(std::string_view label) {
  AppWindow* window = windows_.find(label);
  if (!window) return false;
  // Destroyed at once rather than asked to close later, so that the next
  // command already finds the window gone.
  gtk_widget_destroy(GTK_WIDGET(window->window()));
  return true;
}

bool FocusWindows::rebuild_main() {
  try {
    build_main(windows_);
    return true;
  } catch (const std::exception& error) {
    g_warning("Could not create the main window again: %s", error.what());
    return false;
  }
}

void FocusWindows::bring_forward(std::string_view label) {
  AppWindow* window = windows_.find(label);
  if (!window) return;
  gtk_window_deiconify(window->window());
  gtk_window_present(window->window());
}

void FocusWindows::send_event(std::string_view label, std::string_view event, const Json& detail,
                              std::function<void(bool delivered)> done) {
  AppWindow* window = windows_.find(label);
  // Reports false at once when the window is missing, so the caller always gets its reply.
  if (!window) return done(false);
  window->web_view().dispatch_event(event, detail, std::move(done));
}

}  // namespace tevra
