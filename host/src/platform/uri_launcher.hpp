#pragma once

#include <functional>
#include <string>

namespace tevra {

// Opens a URI in the user's default application for its scheme (the
// browser, the mail client, ...) and reports on the main context whether
// the launch worked.
void launch_default_application(const std::string& uri, std::function<void(bool opened)> done);

}  // namespace tevra
