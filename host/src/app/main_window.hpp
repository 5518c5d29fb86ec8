#pragma once

#include "app/window_manager.hpp"

namespace tevra {

// Creates the window "main" showing the shell document. Throws when it
// cannot be created.
AppWindow& build_main(WindowManager& windows);

}  // namespace tevra
