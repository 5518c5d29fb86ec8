#include "platform/freedesktop_notifications.hpp"

#include <gio/gio.h>

#include <string>

#include "platform/gobject_ptr.hpp"
#include "tevra_deployment.hpp"

namespace tevra {
namespace {

constexpr const char* kBusName = "org.freedesktop.Notifications";
constexpr const char* kObjectPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
// Let the service choose how long a notification stays.
constexpr gint32 kServerDefaultTimeout = -1;

// The shared session bus connection. A bus that goes away must not end the
// process, which is what GDBus does to its shared connection by default.
GObjectPtr<GDBusConnection> session_bus() {
  GError* raw_error = nullptr;
  auto bus = adopt(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &raw_error));
  GErrorPtr error(raw_error);
  if (!bus) {
    g_warning("Notifications: no session bus: %s", error ? error->message : "");
    return nullptr;
  }
  g_dbus_connection_set_exit_on_close(bus.get(), FALSE);
  return bus;
}

// Calls a method of the service; true when it answered with a reply of
// `reply_type`. The parameters are floating and always consumed.
bool call(const char* method, GVariant* parameters, const GVariantType* reply_type) {
  auto bus = session_bus();
  if (!bus) {
    if (parameters) g_variant_unref(g_variant_ref_sink(parameters));
    return false;
  }
  GError* raw_error = nullptr;
  GVariant* reply = g_dbus_connection_call_sync(bus.get(), kBusName, kObjectPath, kInterface, method, parameters,
                                                reply_type, G_DBUS_CALL_FLAGS_NONE,
                                                FreedesktopNotifications::kCallTimeoutMs, nullptr, &raw_error);
  GErrorPtr error(raw_error);
  if (!reply) {
    g_warning("Notifications: %s failed: %s", method, error ? error->message : "no answer");
    return false;
  }
  g_variant_unref(reply);
  return true;
}

}  // namespace

bool FreedesktopNotifications::reachable() {
  return call("GetServerInformation", nullptr, G_VARIANT_TYPE("(ssss)"));
}

bool FreedesktopNotifications::send(const Notification& notification) {
  const std::string app_name(deployment::kProductName);
  GVariant* parameters =
      g_variant_new("(susssasa{sv}i)", app_name.c_str(), guint32{0}, "", notification.title.c_str(),
                    notification.body.c_str(), nullptr, nullptr, kServerDefaultTimeout);
  return call("Notify", parameters, G_VARIANT_TYPE("(u)"));
}

}  // namespace tevra
