#include "focus/routes.hpp"

#include <array>
#include <limits>

#include "board/cards.hpp"
#include "board/changes.hpp"
#include "common/text.hpp"
#include "common/time.hpp"
#include "focus/texts.hpp"
#include "game/progress.hpp"
#include "game/rules.hpp"
#include "game/texts.hpp"
#include "http/json_fields.hpp"

namespace tevra::focus {

namespace {

using http::Field;
using http::JsonKind;

// A session longer than this was left open by mistake; the app caps it too.
constexpr int kMaxSessionMinutes = 240;
constexpr std::size_t kMaxSessionIdLength = 100;
constexpr std::string_view kFocusMoveSource = "focus_session";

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

bool in_range(const nlohmann::json& value, std::int64_t low, std::int64_t high) {
  if (value.is_number_unsigned()) {
    auto number = value.get<std::uint64_t>();
    return number <= static_cast<std::uint64_t>(high) && static_cast<std::int64_t>(number) >= low;
  }
  auto number = value.get<std::int64_t>();
  return number >= low && number <= high;
}

board::Card require_card(storage::Connection& connection, std::string_view user_id,
                         std::string_view card_id) {
  auto card = board::find_card(connection, user_id, card_id);
  if (!card) throw http::ApiError(404, texts::kCardNotFound);
  return *std::move(card);
}

// The hunt list's card: its points ride in front of the name, as "(5) ...".
nlohmann::json active_card_json(const board::Card& card) {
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

struct Completion {
  std::string card_id;
  int logged_minutes;
  bool move_to_done;
  std::string session_id;
};

Completion read_completion(const nlohmann::json& body) {
  http::require_shape(body, kCompleteFields);
  std::vector<http::ValidationIssue> issues;
  if (!in_range(body["logged_minutes"], 0, kMaxSessionMinutes)) {
    issues.push_back(http::value_issue("logged_minutes", texts::kLoggedMinutesRange));
  }
  std::string session_id(common::trim(body["session_id"].get<std::string>()));
  if (session_id.empty() || session_id.size() > kMaxSessionIdLength) {
    issues.push_back(http::value_issue("session_id", texts::kSessionIdMissing));
  }
  if (!issues.empty()) throw http::ApiError::invalid(issues);
  return {body["card_id"], body["logged_minutes"].get<int>(), body.value("move_to_done", false),
          std::move(session_id)};
}

// card: null when the card has been archived since the session was logged.
nlohmann::json completion_json(const Completion& completion, int exp_gained,
                               const std::optional<board::Card>& card, bool duplicate) {
  return {{"session_id", completion.session_id},
          {"card_id", completion.card_id},
          {"logged_minutes", completion.logged_minutes},
          {"exp_gained", exp_gained},
          {"card", card ? board::card_json(*card) : nlohmann::json()},
          {"duplicate", duplicate},
          {"project", nullptr},
          {"project_progress", nlohmann::json::array()},
          {"goals_achieved", nlohmann::json::array()},
          {"project_progress_error", nullptr}};
}

// The completion recorded earlier under this session id, if any.
std::optional<nlohmann::json> earlier_completion(storage::Connection& connection,
                                                 std::string_view user_id,
                                                 const Completion& completion) {
  auto query = connection.prepare(
      "SELECT card_id, logged_minutes, exp_gained FROM focus_sessions"
      " WHERE user_id = ? AND session_id = ?");
  query.bind_all(user_id, completion.session_id);
  if (!query.step()) return std::nullopt;
  if (query.column_text(0) != completion.card_id ||
      query.column_int(1) != completion.logged_minutes) {
    throw http::ApiError(409, texts::kSessionConflict);
  }
  // A retry answers what was logged even if the card has been archived since.
  return completion_json(completion, static_cast<int>(query.column_int(2)),
                         board::find_card(connection, user_id, completion.card_id), true);
}

nlohmann::json complete(storage::Connection& connection, events::Outbox& outbox,
                        std::string_view user_id, const Completion& completion) {
  if (auto earlier = earlier_completion(connection, user_id, completion)) return *earlier;
  std::int64_t now = common::unix_now();
  board::Card card = require_card(connection, user_id, completion.card_id);
  card = board::add_minutes(connection, user_id, card, completion.logged_minutes);
  outbox.add("POMODORO", "COMPLETED",
             {{"card_id", card.id},
              {"card_name", card.title},
              {"logged_minutes", completion.logged_minutes},
              {"session_id", completion.session_id}});
  int exp = game::award_exp(
      connection, outbox, user_id,
      {game::kSourceFocus, std::string(game::texts::kFocusDetail) + card.title,
       game::points_for_focus(completion.logged_minutes)},
      now);
  if (completion.logged_minutes > 0) {
    game::record_focus_minutes(connection, outbox, user_id, completion.logged_minutes, now);
  }
  if (completion.move_to_done && card.list != board::kDone) {
    card = board::move_card(connection, outbox, user_id, card,
                            {std::string(board::kDone), std::string(kFocusMoveSource),
                             board::Placement::top},
                            true, now);
  }
  connection
      .prepare(
          "INSERT INTO focus_sessions (user_id, session_id, card_id, logged_minutes, exp_gained,"
          " completed_at) VALUES (?, ?, ?, ?, ?, ?)")
      .bind_all(user_id, completion.session_id, card.id, completion.logged_minutes, exp,
                common::iso_utc_now())
      .run();
  return completion_json(completion, exp, card, false);
}

}  // namespace

void add_focus_routes(http::Router& router, storage::Database& database, events::EventBus& bus) {
  using http::Method;
  using http::RequestContext;
  const http::RouteOptions json_body{.body = http::Body::json};

  router.add(Method::post, "/game/pomodoro/start", json_body,
             [&database, &bus](RequestContext& context) {
               const auto& body = context.body();
               http::require_shape(body, kStartFields);
               if (!in_range(body["planned_minutes"], 1, kMaxSessionMinutes)) {
                 throw http::ApiError::invalid(
                     {http::value_issue("planned_minutes", texts::kPlannedMinutesRange)});
               }
               const std::string& user_id = context.session().user_id;
               int planned = body["planned_minutes"].get<int>();
               std::string started_at = common::iso_utc_now();
               auto card = events::write_and_publish(
                   database, bus, user_id,
                   [&](storage::Connection& connection, events::Outbox& outbox) {
                     board::Card card = require_card(connection, user_id, body["card_id"].get<std::string>());
                     outbox.add("POMODORO", "STARTED",
                                {{"card_id", card.id},
                                 {"card_name", card.title},
                                 {"planned_minutes", planned}});
                     return card;
                   });
               context.reply(200, {{"card_id", card.id},
                                   {"planned_minutes", planned},
                                   {"started_at", started_at}});
             });

  router.add(Method::post, "/game/pomodoro/complete", json_body,
             [&database, &bus](RequestContext& context) {
               Completion completion = read_completion(context.body());
               const std::string& user_id = context.session().user_id;
               auto answer = events::write_and_publish(
                   database, bus, user_id,
                   [&](storage::Connection& connection, events::Outbox& outbox) {
                     return complete(connection, outbox, user_id, completion);
                   });
               context.reply(200, answer);
             });

  router.add(Method::post, "/game/pomodoro/abort", json_body,
             [&database, &bus](RequestContext& context) {
               const auto& body = context.body();
               http::require_shape(body, kAbortFields);
               // A discarded session is only recorded, so its figures are
               // taken as they were stored, even a plan of 0 minutes.
               std::vector<http::ValidationIssue> issues;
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
                     board::Card card = require_card(connection, user_id, body["card_id"].get<std::string>());
                     outbox.add("POMODORO", "ABORTED",
                                {{"card_id", card.id},
                                 {"card_name", card.title},
                                 {"planned_minutes", body.value("planned_minutes", 0)},
                                 {"elapsed_minutes", body.value("elapsed_minutes", 0)}});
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
                 if (card.list == board::kToDo) to_do.push_back(active_card_json(card));
                 if (card.list == board::kDoing) doing.push_back(active_card_json(card));
               }
               context.reply(200, {{"to_do", std::move(to_do)}, {"doing", std::move(doing)}});
             });
}

}  // namespace tevra::focus
