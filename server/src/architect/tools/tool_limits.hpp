#pragma once
// The bounds of the tools' numeric arguments: the tools refuse values outside
// them, the schemas a model reads announce them, and the local agent keeps
// what it asks for within them.

namespace tevra::architect::tools {

struct Range {
  int min;
  int max;
  constexpr bool holds(int value) const { return value >= min && value <= max; }
};

inline constexpr Range kDueDays{0, 90};       // days ahead that find_cards_by_due looks
inline constexpr Range kEventDays{1, 90};     // days back that query_events looks
inline constexpr Range kSprintLimit{1, 50};   // sprints that view_sprints lists
inline constexpr Range kExpEntries{1, 60};    // points-log entries that get_exp_log lists

}  // namespace tevra::architect::tools
