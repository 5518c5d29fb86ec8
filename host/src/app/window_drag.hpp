#pragma once

#include <gtk/gtk.h>

namespace tevra {

// Starts moving `window` with the pointer, from where the pointer is and
// with the button held down, as a press on a title bar would. False when no
// pointer button is held: there is no gesture to follow.
bool begin_pointer_move_drag(GtkWindow* window);

}  // namespace tevra
