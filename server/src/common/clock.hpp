#pragma once
// The server's one clock. Every daily rule (the lesson of the day, due
// dates, streaks) reads "now" and "today" here, so tests can move the whole
// server across days without waiting: the clock is the wall clock plus an
// offset that only the test routes change.

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace tevra::common {

class Clock {
public:
  // Unix seconds, moved by the offset.
  std::int64_t now() const;
  // Unix milliseconds, moved by the offset.
  std::int64_t now_milliseconds() const;
  // The local calendar day of now(), "YYYY-MM-DD".
  std::string today() const;
  // now() as ISO 8601 UTC with milliseconds.
  std::string iso_now() const;

  // Moves the clock by seconds (back for negative values).
  void move_by(std::int64_t seconds);
  // Moves the clock to the same time of day on a valid day ("YYYY-MM-DD").
  void move_to_day(std::string_view day);
  // Back to the wall clock.
  void reset();
  std::int64_t offset_seconds() const { return offset_milliseconds_.load() / 1000; }

private:
  std::atomic<std::int64_t> offset_milliseconds_{0};
};

}  // namespace tevra::common
