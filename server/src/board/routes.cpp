/*
 * Registers the board's HTTP routes. Reads run in database.read; writes run in
 * events::write_and_publish, which hands a connection and an outbox to the lambda. Each body is
 * checked with require_shape, then read by helpers that collect every problem into Issues, and
 * raise_if_any reports them all together. Card routes load the card with require_card inside the
 * write, so a card that is missing, archived or owned by another account gives a 404. Answers are
 * built with card_json and label_json.
 */
#include "board/routes.hpp"

#include <array>

#include "board/bulk.hpp"
#include "board/card_input.hpp"
#include "board/changes.hpp"
#include "board/stats.hpp"
#include "board/texts.hpp"
#include "common/time.hpp"
#include "http/json_fields.hpp"

namespace tevra::board {

namespace {

using http::Field;
using http::JsonKind;

// Fields marked false are the ones read only when present; title and difficulty are read
// unconditionally.
constexpr std::array kCreateFields{
    Field{"title", JsonKind::text},
    Field{"difficulty", JsonKind::integer},
    Field{"list", JsonKind::text, false},
};

// Every edit field is optional; clear_due is the only way to remove a deadline.
constexpr std::array kEditFields{
    Field{"title", JsonKind::text, false},      Field{"difficulty", JsonKind::integer, false},
    Field{"desc", JsonKind::text, false},       Field{"due", JsonKind::text, false},
    Field{"clear_due", JsonKind::boolean, false},
};

constexpr std::array kMoveFields{
    Field{"list", JsonKind::text},
    Field{"source", JsonKind::text, false},
    Field{"pos", JsonKind::text, false},
};

constexpr std::array kLabelFields{Field{"name", JsonKind::text}};

// Only these sources are accepted from clients; an absent source defaults to "manual".
constexpr std::string_view kMoveSources[] = {"drag_drop", "keyboard", "manual"};
constexpr std::string_view kDefaultMoveSource = "manual";

// Column ids, in the order of kLists.
constexpr std::string_view kColumnIds[] = {"to_do", "doing", "done"};

// The cards are scanned once per column, which keeps the order board_cards returned within each
// column. Cards in any list not in kLists appear in no column.
nlohmann::json board_json(const std::vector<Card>& cards) {
  nlohmann::json columns = nlohmann::json::array();
  for (std::size_t i = 0; i < kLists.size(); ++i) {
    nlohmann::json column_cards = nlohmann::json::array();
    for (const Card& card : cards) {
      if (card.list == kLists[i]) column_cards.push_back(card_json(card));
    }
    columns.push_back(
        {{"id", kColumnIds[i]}, {"name", kLists[i]}, {"cards", std::move(column_cards)}});
  }
  // Finalising runs through the assistant, which decides what there is to
  // finalise; the board only offers it.
  return {{"columns", std::move(columns)}, {"can_finalize_sprint", true}};
}

NewCard read_new_card(const nlohmann::json& body) {
  http::require_shape(body, kCreateFields);
  Issues issues;
  // The list defaults to "To Do" and is only overridden when the body has one.
  NewCard card{read_title(body["title"], "title", issues),
               read_difficulty(body["difficulty"], "difficulty", issues), std::string(kToDo)};
  if (body.contains("list")) card.list = read_new_card_list(body["list"], "list", issues);
  raise_if_any(issues);
  return card;
}

CardEdit read_edit(const nlohmann::json& body) {
  http::require_shape(body, kEditFields);
  Issues issues;
  CardEdit edit;
  if (body.contains("title")) edit.title = read_title(body["title"], "title", issues);
  if (body.contains("difficulty")) {
    edit.difficulty = read_difficulty(body["difficulty"], "difficulty", issues);
  }
  if (body.contains("desc")) edit.desc = read_desc(body["desc"], "desc", issues);
  // Sending both due and clear_due is reported as an issue, and neither is applied.
  if (body.contains("due") && body.contains("clear_due")) {
    issues.push_back(http::value_issue("clear_due", texts::kDueAndClear));
  } else if (body.contains("due")) {
    // The outer optional is set and holds the text, which edit_card stores as the deadline.
    edit.due = std::optional<std::string>(read_due(body["due"], "due", issues));
  } else if (body.contains("clear_due")) {
    require_true(body["clear_due"], "clear_due", texts::kClearDueNotTrue, issues);
    // An outer optional with an empty inner value tells edit_card to write NULL.
    edit.due = std::optional<std::string>();
  }
  raise_if_any(issues);
  return edit;
}

Move read_move(const nlohmann::json& body) {
  http::require_shape(body, kMoveFields);
  Issues issues;
  Move move{read_list(body["list"], "list", issues), std::string(kDefaultMoveSource),
            Placement::bottom};
  if (body.contains("source")) {
    // require_shape has already checked that source is text, so get<std::string> is applied to a
    // text value.
    move.source = body["source"].get<std::string>();
    if (std::find(std::begin(kMoveSources), std::end(kMoveSources), move.source) ==
        std::end(kMoveSources)) {
      issues.push_back(http::value_issue("source", texts::kBadSource));
    }
  }
  // Only "top" and "bottom" are accepted; an absent pos leaves the card at the bottom.
  if (body.contains("pos")) {
    std::string pos = body["pos"].get<std::string>();
    if (pos == "top") {
      move.placement = Placement::top;
    } else if (pos != "bottom") {
      issues.push_back(http::value_issue("pos", texts::kBadPosition));
    }
  }
  raise_if_any(issues);
  return move;
}

std::string read_label(const nlohmann::json& body) {
  http::require_shape(body, kLabelFields);
  Issues issues;
  std::string name = read_label_name(body["name"], "name", issues);
  raise_if_any(issues);
  return name;
}

}  // namespace

void add_board_routes(http::Router& router, storage::Database& database, events::EventBus& bus,
                      FocusMinutes focus_minutes, const common::Clock& clock) {
  using http::Method;
  using http::RequestContext;
  // Used by the routes that take a JSON body; the GET and DELETE routes pass {}.
  const http::RouteOptions json_body{.body = http::Body::json};

  router.add(Method::get, "/board", {}, [&database](RequestContext& context) {
    auto cards = database.read([&](storage::Connection& connection) {
      return board_cards(connection, context.session().user_id);
    });
    context.reply(200, board_json(cards));
  });

  router.add(Method::get, "/board/labels", {}, [&database](RequestContext& context) {
    auto labels = database.read([&](storage::Connection& connection) {
      return board_labels(connection, context.session().user_id);
    });
    nlohmann::json list = nlohmann::json::array();
    for (const Label& label : labels) list.push_back(label_json(label));
    context.reply(200, list);
  });

  // focus_minutes is called with the same read connection, so the stats and minutes come from one
  // read.
  router.add(Method::get, "/board/stats", {}, [&database, focus_minutes, &clock](RequestContext& context) {
    auto stats = database.read([&](storage::Connection& connection) {
      const std::string& user_id = context.session().user_id;
      return board_stats(connection, user_id, clock.now(), focus_minutes(connection, user_id));
    });
    context.reply(200, stats);
  });

  router.add(Method::post, "/board/cards", json_body, [&database, &bus, &clock](RequestContext& context) {
    // Input is parsed before the write starts, so a malformed body is rejected before any
    // transaction work happens.
    NewCard input = read_new_card(context.body());
    const std::string& user_id = context.session().user_id;
    auto answer = events::write_and_publish(
        database, bus, user_id, [&](storage::Connection& connection, events::Outbox& outbox) {
          Creation created = create_card(connection, outbox, user_id, input, clock.now());
          // create_card spent nothing and inserted nothing here; the 409 reports the cost and the
          // current stamina.
          if (!created.card) {
            throw http::ApiError(409, nlohmann::json{{"message", texts::kStaminaInsufficient},
                                                     {"reason", "stamina_insufficient"},
                                                     {"needed", created.stamina_cost},
                                                     {"stamina_current", created.stamina.current}});
          }
          return nlohmann::json{{"card", card_json(*created.card)},
                                {"stamina_current", created.stamina.current},
                                {"stamina_max", created.stamina.maximum},
                                {"stamina_cost", created.stamina_cost}};
        });
    context.reply(201, answer);
  });

  router.add(Method::patch, "/board/cards/{card_id}", json_body,
             [&database, &bus](RequestContext& context) {
               CardEdit edit = read_edit(context.body());
               const std::string& user_id = context.session().user_id;
               auto card = events::write_and_publish(
                   database, bus, user_id,
                   [&](storage::Connection& connection, events::Outbox& outbox) {
                     // The card is read inside the write, so the lookup and the edit share one
                     // transaction.
                     Card current = require_card(connection, user_id, context.path_param("card_id"));
                     return edit_card(connection, outbox, user_id, current, edit, true);
                   });
               context.reply(200, card_json(card));
             });

  router.add(Method::post, "/board/cards/{card_id}/move", json_body,
             [&database, &bus, &clock](RequestContext& context) {
               Move move = read_move(context.body());
               const std::string& user_id = context.session().user_id;
               auto card = events::write_and_publish(
                   database, bus, user_id,
                   [&](storage::Connection& connection, events::Outbox& outbox) {
                     Card current = require_card(connection, user_id, context.path_param("card_id"));
                     // Single moves announce themselves; the clock's now is what completion is
                     // recorded against.
                     return move_card(connection, outbox, user_id, current, move, true,
                                      clock.now());
                   });
               context.reply(200, card_json(card));
             });

  router.add(Method::post, "/board/cards/{card_id}/labels", json_body,
             [&database, &bus](RequestContext& context) {
               std::string name = read_label(context.body());
               const std::string& user_id = context.session().user_id;
               auto label = events::write_and_publish(
                   database, bus, user_id,
                   [&](storage::Connection& connection, events::Outbox& outbox) {
                     Card card = require_card(connection, user_id, context.path_param("card_id"));
                     return add_label(connection, outbox, user_id, card, name, true);
                   });
               // The answer is the same whether the label was new, already existed, or was already
               // on the card.
               context.reply(200, {{"label_id", label.id}, {"label", label_json(label)}});
             });

  router.add(Method::del, "/board/cards/{card_id}/labels/{label_id}", {},
             [&database, &bus](RequestContext& context) {
               const std::string& user_id = context.session().user_id;
               events::write_and_publish(
                   database, bus, user_id,
                   [&](storage::Connection& connection, events::Outbox& outbox) {
                     Card card = require_card(connection, user_id, context.path_param("card_id"));
                     // An unknown label gives 404; a known label that is not on the card still
                     // gives 204, because remove_label's false result is ignored.
                     auto label = find_label(connection, user_id, context.path_param("label_id"));
                     if (!label) throw http::ApiError(404, texts::kLabelNotFound);
                     remove_label(connection, outbox, card, *label, true);
                   });
               context.reply_no_content();
             });

  router.add(Method::del, "/board/cards/{card_id}", {},
             [&database, &bus](RequestContext& context) {
               const std::string& user_id = context.session().user_id;
               events::write_and_publish(
                   database, bus, user_id,
                   [&](storage::Connection& connection, events::Outbox& outbox) {
                     Card card = require_card(connection, user_id, context.path_param("card_id"));
                     // DELETE only archives the card, so it still counts in completed_card_count.
                     archive_card(connection, outbox, user_id, card, true);
                   });
               context.reply_no_content();
             });

  // The bulk route shares the same database, bus and clock.
  add_bulk_route(router, database, bus, clock);
}

}  // namespace tevra::board
