#include "app/app_window.hpp"

namespace tevra {
namespace {

// A see-through window: an RGBA visual (where the screen offers one), no
// background painted by GTK, and a web view that paints none of its own,
// so only what the page draws shows.
void make_transparent(GtkWidget* window, WebKitWebView* view) {
  if (GdkVisual* visual = gdk_screen_get_rgba_visual(gtk_widget_get_screen(window))) {
    gtk_widget_set_visual(window, visual);
  }
  gtk_widget_set_app_paintable(window, TRUE);
  const GdkRGBA clear{0, 0, 0, 0};
  webkit_web_view_set_background_color(view, &clear);
}

// The attributes a window has from its creation; the window is realized
// but not yet shown.
void apply_spec(GtkWindow* window, WebKitWebView* view, const WindowSpec& spec) {
  gtk_window_set_title(window, std::string(spec.title).c_str());
  gtk_window_set_default_size(window, spec.width, spec.height);
  gtk_widget_set_size_request(GTK_WIDGET(view), spec.min_width, spec.min_height);
  gtk_window_set_resizable(window, spec.resizable);
  gtk_window_set_decorated(window, spec.decorated);
  if (spec.transparent) make_transparent(GTK_WIDGET(window), view);
  gtk_window_set_keep_above(window, spec.always_on_top);
  if (spec.on_all_workspaces) gtk_window_stick(window);
  gtk_window_set_skip_taskbar_hint(window, !spec.in_taskbar);
  gtk_window_set_skip_pager_hint(window, !spec.in_taskbar);
  gtk_window_set_focus_on_map(window, spec.focused_when_created);
  if (!spec.minimisable_and_maximisable) {
    // Asks the window manager to offer moving and closing only.
    gtk_widget_realize(GTK_WIDGET(window));
    gdk_window_set_functions(gtk_widget_get_window(GTK_WIDGET(window)),
                             static_cast<GdkWMFunction>(GDK_FUNC_MOVE | GDK_FUNC_CLOSE));
  }
}

}  // namespace

AppWindow::AppWindow(const WindowSpec& spec, std::optional<WindowPosition> position,
                     const WebEnvironment& environment, const Dispatcher& dispatcher,
                     AppWebView::Options view_options, std::function<void()> on_destroyed)
    : label_(spec.label),
      window_(retain(gtk_window_new(GTK_WINDOW_TOPLEVEL))),
      web_view_(environment, dispatcher, view_options),
      on_destroyed_(std::move(on_destroyed)) {
  auto* gtk_window = GTK_WINDOW(window_.get());
  gtk_container_add(GTK_CONTAINER(gtk_window), web_view_.widget());
  apply_spec(gtk_window, web_view_.view(), spec);
  if (position) gtk_window_move(gtk_window, position->x, position->y);

  destroy_signal_ = connect_signal(window_.get(), "destroy", on_window_destroyed, this);
  close_signal_ = connect_signal(web_view_.view(), "close", on_view_close, this);

  web_view_.load_shell();
  gtk_widget_show_all(window_.get());
  // Presenting raises the window and gives it the input focus.
  if (spec.focused_when_created) gtk_window_present(gtk_window);
}

AppWindow::~AppWindow() {
  destroy_signal_.disconnect();
  close_signal_.disconnect();
  if (!destroyed_) gtk_widget_destroy(window_.get());
}

void AppWindow::on_window_destroyed(GtkWidget*, gpointer self) {
  auto* window = static_cast<AppWindow*>(self);
  window->destroyed_ = true;
  window->on_destroyed_();
}

void AppWindow::on_view_close(WebKitWebView*, gpointer self) {
  gtk_widget_destroy(static_cast<AppWindow*>(self)->window_.get());
}

}  // namespace tevra
