/*
 * Implements the offset clock: each reading takes the wall clock in milliseconds and adds one
 * atomic offset, and the seconds, day and ISO forms all come from that single reading. The move
 * and reset methods change only the offset.
 */
#include "common/clock.hpp"

#include <chrono>
#include <cstdio>

#include "common/dates.hpp"

namespace tevra::common {

namespace {

std::int64_t wall_milliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

std::int64_t Clock::now_milliseconds() const {
  return wall_milliseconds() + offset_milliseconds_.load();
}

std::int64_t Clock::now() const {
  std::int64_t ms = now_milliseconds();
  // This rounds toward negative infinity so instants before 1970 land in the right second: -1500
  // ms gives -((1500 + 999) / 1000) = -2, not -1.
  return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

std::string Clock::today() const { return local_day(now()); }

std::string Clock::iso_now() const {
  std::int64_t ms = now_milliseconds();
  std::string text = iso_utc(now());  // "YYYY-MM-DDTHH:MM:SS.000Z"
  char fraction[4];
  // iso_utc writes ".000" at characters 19-22, so replacing the three at 20 puts in the real
  // milliseconds. The double modulo keeps them in 0..999 when ms is negative.
  std::snprintf(fraction, sizeof fraction, "%03d", static_cast<int>(((ms % 1000) + 1000) % 1000));
  return text.replace(20, 3, fraction);
}

void Clock::move_by(std::int64_t seconds) { offset_milliseconds_ += seconds * 1000; }

void Clock::move_to_day(std::string_view day) {
  std::int64_t current = now();
  // This keeps the time of day: the target is the new day's local midnight plus the seconds since
  // today's local midnight.
  std::int64_t since_midnight = current - local_midnight(local_day(current));
  std::int64_t target = local_midnight(day) + since_midnight;
  offset_milliseconds_ += (target - current) * 1000;
}

void Clock::reset() { offset_milliseconds_ = 0; }

}  // namespace tevra::common
