#pragma once
// The line shapes the assistant prints and the app draws as small widgets:
// task lines under a bold header, progress bars, rows of stat chips,
// section kickers, points lines and event rows. Each function gives one
// line without its line feed.

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "architect/texts.hpp"
#include "board/cards.hpp"

namespace tevra::architect {

std::string fill_marks(std::string_view pattern, std::initializer_list<std::string_view> values);

inline std::string_view as_text(std::string_view text) { return text; }
inline std::string as_text(std::integral auto number) { return std::to_string(number); }

// `pattern` with each "{}" replaced, in order, by the next value; numbers
// are written in decimal: filled("{} de {}", 3, "dez") is "3 de dez".
template <typename... Values>
std::string filled(std::string_view pattern, const Values&... values) {
  return fill_marks(pattern, {std::string_view(as_text(values))...});
}

// "1 tarefa" / "3 tarefas".
std::string count_of(std::size_t count, const texts::Counted& noun);

// "- (3) Revisar relatório [To Do] — vence 2026-12-14T23:59 (em 27.0h)";
// "venceu ... (30.5h atrás)" once the deadline passed; no dash part without
// a deadline or once the card is done. Times are local.
std::string card_line(const board::Card& card, std::int64_t now);

// "📋 **To Do** (3)": the header that titles the task lines below it.
std::string list_header(std::string_view mark, std::string_view title, std::size_t count);

// A header and its task lines.
std::string card_list(std::string_view mark, std::string_view title,
                      const std::vector<board::Card>& cards, std::int64_t now);

// "EXP: `██████░░░░` 60/100 (60%)".
std::string progress_line(std::string_view label, std::int64_t current, std::int64_t maximum);

struct Stat {
  std::string_view mark;  // an emoji
  std::string_view key;   // 2 to 4 capital letters
  std::int64_t value;
};

// "⭐ LV: `3` 🔥 SEQ: `2`": needs two stats or more to be drawn as chips.
std::string stat_line(const std::vector<Stat>& stats);

// "🧭 *Seu dia* 🧭".
std::string section_line(std::string_view mark, std::string_view title);

// "+30 EXP — Tarefa concluída: Revisar".
std::string points_line(std::int64_t amount, std::string_view detail);

// "[12/12 20:10] CARD.COMPLETED — Revisar relatório", local time.
std::string event_row(std::string_view created_at, std::string_view event_type,
                      std::string_view event, std::string_view detail);

// "13/12 09:15": an ISO 8601 instant in local time; the text as it is when
// it does not parse.
std::string day_and_time(std::string_view iso_instant);

// A title between curly quotes, as the assistant names things.
std::string in_quotes(std::string_view title);

}  // namespace tevra::architect
