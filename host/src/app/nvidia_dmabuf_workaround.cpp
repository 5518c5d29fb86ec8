/*
 * Sets WEBKIT_DISABLE_DMABUF_RENDERER to 1 when GDK uses X11 and an NVIDIA kernel driver is
 * present, unless the variable is already set.
 */
#include "app/nvidia_dmabuf_workaround.hpp"

#include <gdk/gdk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

#include <cstdlib>
#include <filesystem>

namespace tevra {
namespace {

constexpr const char* kDisableDmabufVariable = "WEBKIT_DISABLE_DMABUF_RENDERER";

// Either the driver's proc entry or the loaded module counts; filesystem errors are ignored and
// read as absent.
bool nvidia_driver_loaded() {
  std::error_code ignored;
  return std::filesystem::exists("/proc/driver/nvidia/version", ignored) ||
         std::filesystem::exists("/sys/module/nvidia", ignored);
}

bool on_x11() {
#ifdef GDK_WINDOWING_X11
  return GDK_IS_X11_DISPLAY(gdk_display_get_default());
#else
  return false;
#endif
}

}  // namespace

void apply_nvidia_dmabuf_workaround() {
  if (std::getenv(kDisableDmabufVariable)) return;  // the user's own choice wins
  if (on_x11() && nvidia_driver_loaded()) setenv(kDisableDmabufVariable, "1", 0);
}

}  // namespace tevra
