#include "app/app_window.hpp"

namespace tevra {

AppWindow::AppWindow(const WindowSpec& spec, const WebEnvironment& environment, const Dispatcher& dispatcher,
                     AppWebView::Options view_options, std::function<void()> on_destroyed)
    : label_(spec.label),
      window_(retain(gtk_window_new(GTK_WINDOW_TOPLEVEL))),
      web_view_(environment, dispatcher, view_options),
      on_destroyed_(std::move(on_destroyed)) {
  auto* gtk_window = GTK_WINDOW(window_.get());
  gtk_window_set_title(gtk_window, std::string(spec.title).c_str());
  gtk_window_set_default_size(gtk_window, spec.width, spec.height);
  gtk_widget_set_size_request(web_view_.widget(), spec.min_width, spec.min_height);
  gtk_container_add(GTK_CONTAINER(gtk_window), web_view_.widget());

  destroy_signal_ = connect_signal(window_.get(), "destroy", on_window_destroyed, this);
  close_signal_ = connect_signal(web_view_.view(), "close", on_view_close, this);

  web_view_.load_shell();
  gtk_widget_show_all(window_.get());
  gtk_window_present(gtk_window);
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
