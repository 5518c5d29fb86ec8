#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <optional>
#include <string>

#include "app/window_spec.hpp"
#include "core/focus/widget_position.hpp"
#include "platform/gobject_ptr.hpp"
#include "web/app_web_view.hpp"

namespace tevra {

// A toplevel window holding one web view. Closing the window (by the user,
// or the page's window.close()) destroys it and reports through `on_destroyed`.
class AppWindow {
 public:
  // Opens the window at `position` when given, else where the window
  // manager puts it.
  AppWindow(const WindowSpec& spec, std::optional<WindowPosition> position, const WebEnvironment& environment,
            const Dispatcher& dispatcher, AppWebView::Options view_options, std::function<void()> on_destroyed);
  ~AppWindow();
  AppWindow(const AppWindow&) = delete;
  AppWindow& operator=(const AppWindow&) = delete;

  const std::string& label() const { return label_; }
  WebKitWebView* view() const { return web_view_.view(); }
  GtkWindow* window() const { return GTK_WINDOW(window_.get()); }
  AppWebView& web_view() { return web_view_; }

 private:
  static void on_window_destroyed(GtkWidget*, gpointer self);
  static void on_view_close(WebKitWebView*, gpointer self);

  std::string label_;
  GObjectPtr<GtkWidget> window_;
  AppWebView web_view_;
  std::function<void()> on_destroyed_;
  bool destroyed_ = false;
  SignalConnection destroy_signal_;
  SignalConnection close_signal_;
};

}  // namespace tevra
