#pragma once

#include <string>

namespace tevra::common {

// A random (version 4) UUID in its usual text form.
std::string random_uuid();

}  // namespace tevra::common
