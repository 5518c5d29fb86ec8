/*
 * Starts a window-manager move of a window from the pointer's current state. It finds the held
 * button and the pointer's root position, then passes both to gtk_window_begin_move_drag.
 */
#include "app/window_drag.hpp"

#include <array>
#include <utility>

namespace tevra {
namespace {

constexpr std::array<std::pair<GdkModifierType, int>, 5> kButtons{{
    {GDK_BUTTON1_MASK, 1},
    {GDK_BUTTON2_MASK, 2},
    {GDK_BUTTON3_MASK, 3},
    {GDK_BUTTON4_MASK, 4},
    {GDK_BUTTON5_MASK, 5},
}};

// Buttons are checked from 1 to 5, so with buttons 1 and 3 held the result is 1; 0 means none is
// held.
int held_button(GdkModifierType state) {
  for (auto [mask, button] : kButtons) {
    if (state & mask) return button;
  }
  return 0;
}

}  // namespace

bool begin_pointer_move_drag(GtkWindow* window) {
  GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(window));
  if (!surface) return false;
  GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_window_get_display(surface)));
  if (!pointer) return false;

  GdkModifierType state{};
  gdk_device_get_state(pointer, surface, nullptr, &state);
  const int button = held_button(state);
  // Without a held button the window manager would have no press to follow.
  if (button == 0) return false;

  gint root_x = 0;
  gint root_y = 0;
  gdk_device_get_position(pointer, nullptr, &root_x, &root_y);
  gtk_window_begin_move_drag(window, button, root_x, root_y, gtk_get_current_event_time());
  return true;
}

}  // namespace tevra
