/*
 * Builds the single-line texts the assistant's tools print: task lines with their deadline state,
 * column headers over those lines, ten-cell progress bars, stat chips, section kickers, signed
 * points lines and timestamped event rows. Placeholder filling goes through fill_marks, which the
 * header's filled template feeds after turning numbers into decimal text. Times come from Unix
 * seconds or parsed ISO instants and are formatted in the server's local time zone with
 * localtime_r and strftime.
 */
#include "architect/tools/agent_text.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "common/dates.hpp"

namespace tevra::architect {

namespace {

constexpr int kBarCells = 10;
constexpr std::string_view kFullCell = "█";
constexpr std::string_view kEmptyCell = "░";

// localtime_r is the reentrant form, so concurrent callers don't share the static buffer that
// plain localtime uses.
std::tm local_time(std::int64_t unix_seconds) {
  std::time_t seconds = static_cast<std::time_t>(unix_seconds);
  std::tm local{};
  localtime_r(&seconds, &local);
  return local;
}

std::string formatted(const char* format, std::int64_t unix_seconds) {
  std::tm local = local_time(unix_seconds);
  char text[40];
  std::strftime(text, sizeof text, format, &local);
  return text;
}

std::string hours_text(double hours) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1fh", hours);
  return text;
}

}  // namespace

// Walks the pattern once, cutting at each "{}" and appending the text before it plus the next
// value; marks beyond the last value stay as a literal "{}" and extra values are ignored. With "{}
// de {}", 3 and "dez": "3" is appended, then " de " and "dez", and the empty rest is added last.
std::string fill_marks(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string text;
  const std::string_view* value = values.begin();
  for (std::size_t at = pattern.find("{}"); at != std::string_view::npos && value != values.end();
       at = pattern.find("{}")) {
    text.append(pattern.substr(0, at)).append(*value++);
    pattern.remove_prefix(at + 2);
  }
  return text.append(pattern);
}

std::string count_of(std::size_t count, const texts::Counted& noun) {
  return std::to_string(count) + " " + std::string(count == 1 ? noun.one : noun.many);
}

std::string card_line(const board::Card& card, std::int64_t now) {
  std::string line = "- (" + std::to_string(card.difficulty.value_or(0)) + ") " + card.title +
                     " [" + card.list + "]";
  // Done cards and cards without a deadline end at the list name, as does a deadline that fails to
  // parse just below.
  if (!card.due || card.list == board::kDone) return line;
  auto due = common::parse_iso_instant(*card.due);
  if (!due) return line;
  // Signed hours to the deadline: due 97200 s after now gives 27.0. A past deadline is negative
  // and prints as its absolute size in the overdue form. Exactly zero still counts as due.
  double hours = static_cast<double>(*due - now) / 3600.0;
  std::string when = formatted("%Y-%m-%dT%H:%M", *due);
  if (hours < 0) return line + filled(texts::kCardOverdueSince, when, hours_text(-hours));
  return line + filled(texts::kCardDueIn, when, hours_text(hours));
}

std::string list_header(std::string_view mark, std::string_view title, std::size_t count) {
  return std::string(mark) + " **" + std::string(title) + "** (" + std::to_string(count) + ")";
}

std::string card_list(std::string_view mark, std::string_view title,
                      const std::vector<board::Card>& cards, std::int64_t now) {
  std::string text = list_header(mark, title, cards.size());
  for (const board::Card& card : cards) text += "\n" + card_line(card, now);
  return text;
}

std::string progress_line(std::string_view label, std::int64_t current, std::int64_t maximum) {
  // Integer division truncates, then the result is clamped. So 7/3 shows 100%, a negative current
  // shows 0%, and a maximum of zero or less gives 0% without dividing.
  std::int64_t percent =
      maximum > 0 ? std::clamp<std::int64_t>(current * 100 / maximum, 0, 100) : 0;
  // Cells round half away from zero: 65% gives lround(6.5) = 7 full cells, and 60% gives 6.
  int filled = static_cast<int>(std::lround(static_cast<double>(percent) / 10.0));
  std::string bar;
  for (int cell = 0; cell < kBarCells; ++cell) bar += cell < filled ? kFullCell : kEmptyCell;
  return std::string(label) + ": `" + bar + "` " + std::to_string(current) + "/" +
         std::to_string(maximum) + " (" + std::to_string(percent) + "%)";
}

std::string stat_line(const std::vector<Stat>& stats) {
  std::string line;
  for (const Stat& stat : stats) {
    if (!line.empty()) line += " ";
    line += std::string(stat.mark) + " " + std::string(stat.key) + ": `" +
            std::to_string(stat.value) + "`";
  }
  return line;
}

std::string section_line(std::string_view mark, std::string_view title) {
  return std::string(mark) + " *" + std::string(title) + "* " + std::string(mark);
}

std::string points_line(std::int64_t amount, std::string_view detail) {
  // Negative amounts already carry their minus from to_string, so only zero and positive amounts
  // get an explicit plus; 0 becomes "+0".
  return (amount >= 0 ? "+" : "") + std::to_string(amount) + " EXP — " + std::string(detail);
}

std::string event_row(std::string_view created_at, std::string_view event_type,
                      std::string_view event, std::string_view detail) {
  std::string row = "[" + day_and_time(created_at) + "] " + std::string(event_type) + "." + std::string(event);
  if (!detail.empty()) row += " — " + std::string(detail);
  return row;
}

std::string day_and_time(std::string_view iso_instant) {
  auto instant = common::parse_iso_instant(iso_instant);
  return instant ? formatted("%d/%m %H:%M", *instant) : std::string(iso_instant);
}

std::string in_quotes(std::string_view title) { return "“" + std::string(title) + "”"; }

}  // namespace tevra::architect
