/*
 * Opens a URI in its default handler asynchronously. The callback lives on the heap until
 * finish_launch takes it back, logs any failure and reports whether the URI opened.
 */
#include "platform/uri_launcher.hpp"

#include <gio/gio.h>

#include <memory>

#include "platform/gobject_ptr.hpp"

namespace tevra {
namespace {

void finish_launch(GObject*, GAsyncResult* result, gpointer data) {
  std::unique_ptr<std::function<void(bool)>> done(static_cast<std::function<void(bool)>*>(data));
  GError* raw_error = nullptr;
  bool opened = g_app_info_launch_default_for_uri_finish(result, &raw_error);
  GErrorPtr error(raw_error);
  if (!opened) g_warning("Could not open a link in the default application: %s", error ? error->message : "");
  (*done)(opened);
}

}  // namespace

void launch_default_application(const std::string& uri, std::function<void(bool opened)> done) {
  auto* pending = new std::function<void(bool)>(std::move(done));
  // No launch context and no cancellable are passed, so the launch cannot be cancelled and
  // finish_launch is its only completion.
  g_app_info_launch_default_for_uri_async(uri.c_str(), nullptr, nullptr, finish_launch, pending);
}

}  // namespace tevra
