#pragma once
// Deadlines as the app sends them: a day ("2026-12-31"), meaning 23:59 of
// that day in Brasília time, or a full date-time with "Z" or an offset.

#include <optional>
#include <string>
#include <string_view>

namespace tevra::board {

// Brasília has kept UTC−03:00 all year since 2019.
inline constexpr int kDeadlineOffsetMinutes = -3 * 60;

// The deadline as ISO 8601 UTC, or nothing when the text is neither form.
std::optional<std::string> parse_due(std::string_view text);

}  // namespace tevra::board
