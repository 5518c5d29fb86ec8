/*
 * Opens the main window from its spec; throws if one is already open.
 */
#include "app/main_window.hpp"

namespace tevra {

AppWindow& build_main(WindowManager& windows) { return windows.open(kMainWindowSpec); }

}  // namespace tevra
