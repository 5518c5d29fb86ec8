#pragma once

#include <ostream>

#include "app/settings.hpp"

namespace tevra::app {

// Grants every admin console capability to the account with the command's
// e-mail address. Returns the process exit status: 0 on success, 1 when
// there is no such account or no database.
int make_staff(const MakeStaffCommand& command, std::ostream& out, std::ostream& err);

}  // namespace tevra::app
