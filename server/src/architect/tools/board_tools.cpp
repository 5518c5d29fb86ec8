// The board's tools: reading the columns, deadlines, and changing cards
// through the board's own operations, so each change publishes its events.

#include <algorithm>

#include "architect/texts.hpp"
#include "architect/tools/agent_text.hpp"
#include "architect/tools/tool_kit.hpp"
#include "architect/tools/tool_limits.hpp"
#include "board/card_input.hpp"
#include "board/changes.hpp"
#include "common/dates.hpp"

namespace tevra::architect {

namespace {

// Used when the caller gives no difficulty; it still passes through read_difficulty like an
// explicit value.
constexpr int kDefaultDifficulty = 2;
constexpr int kDefaultDueDays = 7;

std::vector<board::Card> all_cards(const ToolEnv& env) {
  return env.database.read([&](storage::Connection& connection) {
    return board::board_cards(connection, env.user_id);
  });
}

// Empty both for a card with no deadline and for one whose stored text does not parse.
std::optional<std::int64_t> due_unix(const board::Card& card) {
  if (!card.due) return std::nullopt;
  return common::parse_iso_instant(*card.due);
}

bool is_open(const board::Card& card) { return card.list != board::kDone; }

// Stable, so cards with equal deadlines keep the board's order. A missing deadline would sort as
// 0, ahead of all others, but both callers only keep cards with a parsed deadline.
void sort_by_due(std::vector<board::Card>& cards) {
  std::stable_sort(cards.begin(), cards.end(), [](const board::Card& a, const board::Card& b) {
    return due_unix(a).value_or(0) < due_unix(b).value_or(0);
  });
}

// Runs the board's value rules on one argument, as the app's requests do.
template <typename Reader>
auto checked(const nlohmann::json& value, std::string_view member, Reader read) {
  // Only the first issue's message reaches the caller, as a ToolError; later issues are dropped.
  board::Issues issues;
  auto result = read(value, member, issues);
  if (!issues.empty()) throw ToolError(issues.front().msg);
  return result;
}

// Points credited by the events a change gathered.
int exp_gained(const events::Outbox& outbox) {
  int total = 0;
  for (const events::StreamEvent& event : outbox.events()) {
    // Only EXP.GAINED events count, and one with no amount in its metadata adds 0.
    if (event.event_type == "EXP" && event.event == "GAINED") total += event.metadata.value("amount", 0);
  }
  return total;
}

}  // namespace

// Walks board::kLists in order, so the output follows that column order. Cards whose list is not
// among them are neither counted nor shown.
ToolResult view_board(const ToolEnv& env, const nlohmann::json&) {
  std::vector<board::Card> cards = all_cards(env);
  if (cards.empty()) {
    return {true, std::string(texts::kBoardEmpty), std::string(texts::kBoardEmptySummary)};
  }
  std::string content;
  std::string counts;
  std::vector<board::Card> shown;
  for (std::string_view list : board::kLists) {
    std::vector<board::Card> column;
    std::copy_if(cards.begin(), cards.end(), std::back_inserter(column),
                 [&](const board::Card& card) { return card.list == list; });
    if (!counts.empty()) counts += ", ";
    // Every column goes into the counts, even an empty one. Only non-empty columns get a header
    // and task lines.
    counts += filled(texts::kColumnCount, count_of(column.size(), texts::kTasks), list);
    if (column.empty()) continue;
    if (!content.empty()) content += "\n";
    content += card_list("📋", list, column, env.now);
    shown.insert(shown.end(), column.begin(), column.end());
  }
  return {true, content, filled(texts::kBoardSummary, counts), mentions(shown)};
}

ToolResult overdue_cards(const ToolEnv& env, const nlohmann::json&) {
  std::vector<board::Card> overdue;
  for (board::Card& card : all_cards(env)) {
    auto due = due_unix(card);
    // Keeps open cards with a parsed deadline strictly before now. Moving out is fine because the
    // vector from all_cards lives only for this loop.
    if (is_open(card) && due && *due < env.now) overdue.push_back(std::move(card));
  }
  if (overdue.empty()) {
    return {true, std::string(texts::kNoOverdueCards),
            std::string(texts::kNoOverdueCardsSummary)};
  }
  sort_by_due(overdue);
  return {true, card_list("🔴", texts::kOverdueCardsTitle, overdue, env.now),
          filled(texts::kOverdueSummary, count_of(overdue.size(), texts::kOverdueTasks)),
          mentions(overdue)};
}

ToolResult cards_by_due(const ToolEnv& env, const nlohmann::json& args) {
  int days = int_arg(args, "days").value_or(kDefaultDueDays);
  if (!tools::kDueDays.holds(days)) {
    throw ToolError(filled(texts::kBadDays, tools::kDueDays.min, tools::kDueDays.max));
  }
  // End of the window is the local midnight after the last included day. With days 0 that is the
  // coming midnight, so only today counts; with 1 it is the midnight that ends tomorrow. There is
  // no lower bound, so open overdue cards are listed too.
  std::int64_t horizon =
      common::local_midnight(common::add_days(common::local_day(env.now), days + 1));
  std::vector<board::Card> due_soon;
  for (board::Card& card : all_cards(env)) {
    auto due = due_unix(card);
    if (is_open(card) && due && *due < horizon) due_soon.push_back(std::move(card));
  }
  sort_by_due(due_soon);
  std::string title = days == 0   ? std::string(texts::kDueToday)
                      : days == 1 ? std::string(texts::kDueByTomorrow)
                                  : filled(texts::kDueWithinDays, days);
  if (due_soon.empty()) {
    return {true, std::string(texts::kNoCardsDue), std::string(texts::kNoCardsDue)};
  }
  return {true, card_list("⏰", title, due_soon, env.now),
          filled(texts::kTitledCount, title, count_of(due_soon.size(), texts::kTasks)),
          mentions(due_soon)};
}

ToolResult create_card(const ToolEnv& env, const nlohmann::json& args) {
  // Every argument goes through the board's own readers. A missing title is checked as an empty
  // string, and difficulty and list fall back to their defaults before being checked. Invalid
  // input therefore fails here as a ToolError before anything is written.
  board::NewCard input{
      checked(text_arg(args, "title").value_or(""), "title", board::read_title),
      checked(nlohmann::json(int_arg(args, "difficulty").value_or(kDefaultDifficulty)),
              "difficulty", board::read_difficulty),
      checked(text_arg(args, "list").value_or(std::string(board::kToDo)), "list",
              board::read_new_card_list)};
  if (auto due_text = text_arg(args, "due")) input.due = checked(*due_text, "due", board::read_due);
  // The creation runs inside write_and_publish with an outbox, so the events gathered by the board
  // operation are published with this change.
  auto created = events::write_and_publish(
      env.database, env.bus, env.user_id,
      [&](storage::Connection& connection, events::Outbox& outbox) {
        return board::create_card(connection, outbox, env.user_id, input, env.now);
      });
  int cost = created.stamina_cost;
  // No card back means the creation was refused. The reply is marked failed and states the cost
  // against the current stamina.
  if (!created.card) {
    std::string message = filled(texts::kNotEnoughEnergy, cost, created.stamina.current);
    return {false, std::string(texts::kToolError) + message, message};
  }
  const board::Card& card = *created.card;
  std::string energy =
      filled(texts::kEnergySpent, created.stamina.current, created.stamina.maximum, cost);
  std::string title = in_quotes(card.title);
  return {true,
          std::string(texts::kDoneMark) +
              filled(texts::kCardCreated, title, input.difficulty, card.list, energy) + "\n" +
              card_line(card, env.now),
          filled(texts::kCardCreatedSummary, title, card.list, energy),
          {mention(card)}};
}

ToolResult update_card(const ToolEnv& env, const nlohmann::json& args) {
  std::string reference = text_arg(args, "card").value_or("");
  std::optional<std::string> list;
  if (auto text = text_arg(args, "list")) list = checked(*text, "list", board::read_list);
  board::CardEdit edit;
  if (auto title = text_arg(args, "title")) edit.title = checked(*title, "title", board::read_title);
  if (auto difficulty = int_arg(args, "difficulty")) {
    edit.difficulty = checked(nlohmann::json(*difficulty), "difficulty", board::read_difficulty);
  }
  // A given due takes precedence; clear_due is only read when no due text is present.
  if (auto due = text_arg(args, "due")) {
    edit.due = std::optional<std::string>(checked(*due, "due", board::read_due));
  } else if (flag_arg(args, "clear_due")) {
    edit.due = std::optional<std::string>();
  }
  bool edits = edit.title || edit.difficulty || edit.due;
  // A call with neither a list nor any edit fails before any write is opened.
  if (!list && !edits) throw ToolError(std::string(texts::kNothingToChange));

  struct Outcome {
    board::Card before;
    board::Card after;
    int exp;
  };
  Outcome outcome = events::write_and_publish(
      env.database, env.bus, env.user_id,
      [&](storage::Connection& connection, events::Outbox& outbox) {
        // The card is resolved inside the same write callback, so the edit and the move act on the
        // card as read there.
        board::Card card = resolve_card(connection, env.user_id, reference, env.now);
        // Copy of the card before any change; the summary compares its list with the final one.
        board::Card before = card;
        // Edits apply first, and the move then starts from the edited card, so both changes end up
        // in the returned card.
        if (edits) card = board::edit_card(connection, outbox, env.user_id, card, edit, true);
        // Moving is skipped when the card is already in the target list. Otherwise the card goes
        // to the top of that list.
        if (list && *list != card.list) {
          card = board::move_card(connection, outbox, env.user_id, card,
                                  {*list, "manual", board::Placement::top}, true, env.now);
        }
        // Points come from the EXP.GAINED events this change put in the outbox.
        return Outcome{before, card, exp_gained(outbox)};
      });
  const board::Card& card = outcome.after;
  std::string title = in_quotes(card.title);
  std::string summary;
  // Summary precedence: a move into the done list reads as completion and any other move reads as
  // a move. A list that already matched, with no edits, reads as already there. Everything else,
  // including edits with an unchanged list, reads as an update.
  if (list && outcome.before.list != card.list && card.list == board::kDone) {
    summary = filled(texts::kCardCompleted, title, board::kDone);
  } else if (list && outcome.before.list != card.list) {
    summary = filled(texts::kCardMoved, title, card.list);
  } else if (list && !edits) {
    summary = filled(texts::kCardAlreadyIn, title, card.list);
  } else {
    summary = filled(texts::kCardUpdated, title);
  }
  std::string content = std::string(texts::kDoneMark) + summary;
  // The points line and the reward text appear only when the change earned points.
  if (outcome.exp > 0) {
    content += "\n" + points_line(outcome.exp, filled(texts::kCompletionPoints, card.title));
    summary += filled(texts::kCompletionReward, outcome.exp);
  }
  content += "\n" + card_line(card, env.now);
  return {true, content, summary, {mention(card)}};
}

ToolResult delete_card(const ToolEnv& env, const nlohmann::json& args) {
  std::string reference = text_arg(args, "card").value_or("");
  // The card is archived rather than removed, and the copy found before archiving supplies the
  // title in the reply.
  board::Card card = events::write_and_publish(
      env.database, env.bus, env.user_id,
      [&](storage::Connection& connection, events::Outbox& outbox) {
        board::Card found = resolve_card(connection, env.user_id, reference, env.now);
        board::archive_card(connection, outbox, env.user_id, found, true);
        return found;
      });
  std::string text = filled(texts::kCardArchived, in_quotes(card.title));
  return {true, std::string(texts::kDoneMark) + text, text, {mention(card)}};
}

}  // namespace tevra::architect
