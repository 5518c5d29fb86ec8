#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tevra::common {

// The text without ASCII white space at either end.
std::string_view trim(std::string_view text);

// ASCII letters lower-cased; other bytes (UTF-8 included) kept as they are.
std::string ascii_lower(std::string_view text);

// The number of characters (Unicode code points) in valid UTF-8 text.
std::size_t utf8_length(std::string_view text);

}  // namespace tevra::common
