/*
 * Registers the focus-session routes. Each write route checks its JSON body first, the shape
 * through require_shape and then the ranges. It then runs the focus operation inside
 * events::write_and_publish for the caller's account, so the database change and its outbox events
 * go together. complete also calls the injected credit_project in the same transaction and merges
 * its result into the answer. active-cards only reads the board and splits the To Do and Doing
 * cards into two arrays.
 */
#include "focus/routes.hpp"

#include <array>
#include <limits>

#include "board/cards.hpp"
#include "common/text.hpp"
#include "focus/sessions.hpp"
#include "focus/texts.hpp"
#include "http/json_fields.hpp"

namespace tevra::focus {

namespace {

using http::Field;
using http::JsonKind;

// A session longer than this was left open by mistake; the app caps it too.
constexpr int kMaxSessionMinutes = 240;
// A longer session id is refused with the same message as an empty one.
constexpr std::size_t kMaxSessionIdLength = 100;

// Members marked false are read below only when present (through contains or value with a
// default), so false marks them optional.
constexpr std::array kStartFields{
    Field{"card_id", JsonKind::text},
    Field{"planned_minutes", JsonKind::integer},
};

constexpr std::array kCompleteFields{
    Field{"card_id", JsonKind::text},
    Field{"logged_minutes", JsonKind::integer},
    Field{"move_to_done", JsonKind::boolean, false},
    Field{"session_id", JsonKind::text},
};

constexpr std::array kAbortFields{
    Field{"card_id", JsonKind::text},
    Field{"card_name", JsonKind::text, false},
    Field{"planned_minutes", JsonKind::integer, false},
    Field{"elapsed_minutes", JsonKind::integer, false},
};

// An unsigned JSON number is first compared as uint64 against high, so a value beyond int64's
// range is refused before the signed cast. Other numbers are read as int64. For example, 300
// against [0, 240] fails and 0 passes.
bool in_range(const nlohmann::json& value, std::int64_t low, std::int64_t high) {
  if (value.is_number_unsigned()) {
    auto number = value.get<std::uint64_t>();
    return number <= static_cast<std::uint64_t>(high) && static_cast<std::int64_t>(number) >= low;
  }
  auto number = value.get<std::int64_t>();
  return number >= low && number <= high;
}

// The hunt list's card: its points ride in front of the name, as "(5) ...".
nlohmann::json active_card_json(const board::Card& card) {
  // Difficulty 5 and the title "Write report" give the name "(5) Write report". Without a
  // difficulty the name is the bare title.
  std::string name =
      card.difficulty ? "(" + std::to_string(*card.difficulty) + ") " + card.title : card.title;
  nlohmann::json labels = nlohmann::json::array();
  for (const board::Label& label : card.labels) labels.push_back(label.name);
  return {{"id", card.id},
          {"name", std::move(name)},
          {"title", card.title},
          {"list_name", card.list},
          {"difficulty", card.difficulty ? nlohmann::json(*card.difficulty) : nlohmann::json()},
          {"due", card.due ? nlohmann::json(*card.due) : nlohmann::json()},
          {"minutes_logged", card.minutes},
          {"labels", std::move(labels)},
          {"desc", card.desc}};
}

Completion read_completion(const nlohmann::json& body) {
  http::require_shape(body, kCompleteFields);
  std::vector<http::ValidationIssue> issues;
  // logged_minutes may be 0, a session that logged nothing, up to kMaxSessionMinutes.
  if (!in_range(body["logged_minutes"], 0, kMaxSessionMinutes)) {
    issues.push_back(http::value_issue("logged_minutes", texts::kLoggedMinutesRange));
  }
  // The id is trimmed first, so one made only of spaces counts as missing.
  std::string session_id(common::trim(body["session_id"].get<std::string>()));
  if (session_id.empty() || session_id.size() > kMaxSessionIdLength) {
    issues.push_back(http::value_issue("session_id", texts::kSessionIdMissing));
  }
  // Both problems are gathered and reported together in one error.
  if (!issues.empty()) throw http::ApiError::invalid(issues);
  // move_to_done defaults to false when absent. get<int> runs only after the range check has
  // passed, so the value fits.
  return {body["card_id"], body["logged_minutes"].get<int>(), body.value("move_to_done", false),
          std::move(session_id)};
}

nlohmann::json completion_json(const Completion& completion, const Completed& completed,
                               ProjectCredit credit) {
  return {{"session_id", completion.session_id},
          {"card_id", completion.card_id},
          {"logged_minutes", completion.logged_minutes},
          {"exp_gained", completed.exp_gained},
          // null when the card has been archived since the session was logged
          {"card", completed.card ? board::card_json(*completed.card) : nlohmann::json()},
          {"duplicate", completed.duplicate},
          {"project", std::move(credit.project)},
          {"project_progress", std::move(credit.progress)},
          {"goals_achieved", std::move(credit.goals_achieved)},
          {"project_progress_error", nullptr}};
}

}  // namespace

void add_focus_routes(http::Router& router, storage::Database& database, events::EventBus& bus,
                      const common::Clock& clock, CreditProject credit_project) {
  using http::Method;
  using http::RequestContext;
  const http::RouteOptions json_body{.body = http::Body::json};

  router.add(Method::post, "/game/pomodoro/start", json_body,
             [&database, &bus, &clock](RequestContext& context) {
               const auto& body = context.body();
               http::require_shape(body, kStartFields);
               // Here planned_minutes must be from 1 to 240, unlike abort, which takes 0.
               if (!in_range(body["planned_minutes"], 1, kMaxSessionMinutes)) {
                 throw http::ApiError::invalid(
                     {http::value_issue("planned_minutes", texts::kPlannedMinutesRange)});
               }
               const std::string& user_id = context.session().user_id;
               int planned = body["planned_minutes"].get<int>();
               std::int64_t now = clock.now();
               std::string started_at = clock.iso_now();
               // write_and_publish hands back what the callback returns, here the card from
               // start_session, whose id goes into the answer.
               auto card = events::write_and_publish(
                   database, bus, user_id,
                   [&](storage::Connection& connection, events::Outbox& outbox) {
                     return start_session(connection, outbox, user_id,
                                          body["card_id"].get<std::string>(), planned, now);
                   });
               context.reply(200, {{"card_id", card.id},
                                   {"planned_minutes", planned},
                                   {"started_at", started_at}});
             });

  router.add(Method::post, "/game/pomodoro/complete", json_body,
             [&database, &bus, &clock, credit_project](RequestContext& context) {
               // The whole body is checked before any write begins, so an invalid request changes
               // nothing.
               Completion completion = read_completion(context.body());
               const std::string& user_id = context.session().user_id;
               auto [completed, credit] = events::write_and_publish(
                   database, bus, user_id,
                   [&](storage::Connection& connection, events::Outbox& outbox) {
                     // now is read once inside the callback, so complete_session and
                     // credit_project get the same time.
                     std::int64_t now = clock.now();
                     Completed completed =
                         complete_session(connection, outbox, user_id, completion, now);
                     ProjectCredit credit =
                         credit_project(connection, outbox, user_id, completion, now);
                     // Both results leave the transaction as one pair and are unpacked by the
                     // structured binding above.
                     return std::pair{std::move(completed), std::move(credit)};
                   });
               context.reply(200, completion_json(completion, completed, std::move(credit)));
             });

  router.add(Method::post, "/game/pomodoro/abort", json_body,
             [&database, &bus](RequestContext& context) {
               const auto& body = context.body();
               http::require_shape(body, kAbortFields);
               // A discarded session is only recorded, so its figures are
               // taken as they were stored, even a plan of 0 minutes.
               std::vector<http::ValidationIssue> issues;
               // Each optional member is checked only when present, and an absent one becomes 0
               // below through value. The cap at int's maximum keeps the int read by value from
               // overflowing.
               for (const char* member : {"planned_minutes", "elapsed_minutes"}) {
                 if (body.contains(member) &&
                     !in_range(body[member], 0, std::numeric_limits<int>::max())) {
                   issues.push_back(http::value_issue(member, texts::kNegativeMinutes));
                 }
               }
               if (!issues.empty()) throw http::ApiError::invalid(issues);
               const std::string& user_id = context.session().user_id;
               events::write_and_publish(
                   database, bus, user_id,
                   [&](storage::Connection& connection, events::Outbox& outbox) {
                     // card_id is read as text, which require_shape has already checked.
                     abort_session(connection, outbox, user_id, body["card_id"].get<std::string>(),
                                   body.value("planned_minutes", 0),
                                   body.value("elapsed_minutes", 0));
                   });
               context.reply_no_content();
             });

  router.add(Method::get, "/game/pomodoro/active-cards", {},
             [&database](RequestContext& context) {
               auto cards = database.read([&](storage::Connection& connection) {
                 return board::board_cards(connection, context.session().user_id);
               });
               nlohmann::json to_do = nlohmann::json::array();
               nlohmann::json doing = nlohmann::json::array();
               for (const board::Card& card : cards) {
                 // Both tests compare the card's single list field, so a card lands in at most one
                 // array, and cards in other lists are left out.
                 if (card.list == board::kToDo) to_do.push_back(active_card_json(card));
                 if (card.list == board::kDoing) doing.push_back(active_card_json(card));
               }
               context.reply(200, {{"to_do", std::move(to_do)}, {"doing", std::move(doing)}});
             });
}

}  // namespace tevra::focus
