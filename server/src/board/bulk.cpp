/*
 * Serves the bulk card route. read_bulk checks the body and reduces it to a list of distinct card
 * ids and one action. The handler then applies that action card by card inside one
 * write_and_publish call. A card that is not found goes to failed while the rest still change, and
 * one summary event is queued only when something was done.
 */
#include "board/bulk.hpp"

#include <array>
#include <unordered_set>

#include "board/card_input.hpp"
#include "board/changes.hpp"
#include "board/texts.hpp"
#include "common/time.hpp"
#include "http/json_fields.hpp"

namespace tevra::board {

namespace {

using http::Field;
using http::JsonKind;

// card_ids is the only required member; each action member is optional, and read_bulk then demands
// exactly one of them.
constexpr std::array kBulkFields{
    Field{"card_ids", JsonKind::list},          Field{"move_to", JsonKind::text, false},
    Field{"add_label", JsonKind::text, false},  Field{"remove_label", JsonKind::text, false},
    Field{"due", JsonKind::text, false},        Field{"clear_due", JsonKind::boolean, false},
    Field{"archive", JsonKind::boolean, false},
};

constexpr std::string_view kActions[] = {"move_to", "add_label", "remove_label",
                                         "due",     "clear_due", "archive"};

constexpr std::string_view kBulkSource = "bulk";

struct BulkAction {
  std::string name;   // the member that chose it
  std::string value;  // list, label name or deadline; empty for the flags
};

struct BulkRequest {
  std::vector<std::string> card_ids;
  BulkAction action;
};

BulkRequest read_bulk(const nlohmann::json& body) {
  http::require_shape(body, kBulkFields);
  Issues issues;
  BulkRequest request;
  const auto& ids = body["card_ids"];
  // The count is checked before anything is done per id, so a huge list
  // costs no more than a short one.
  if (ids.empty() || ids.size() > kMaxBulkCards) {
    issues.push_back(http::value_issue("card_ids", texts::kNoCards));
    raise_if_any(issues);
  }
  // Keeps the first occurrence of each id in order, so [a, b, a, c] becomes [a, b, c].
  std::unordered_set<std::string> seen;
  for (const auto& id : ids) {
    if (!id.is_string()) {
      issues.push_back(http::value_issue("card_ids", texts::kCardIdNotText));
      // Only the first non-text id is reported; reading goes on to the action so its problems join
      // the same answer.
      break;
    }
    // The same card twice is one card: a second archive would fail it.
    if (seen.insert(id.get<std::string>()).second) request.card_ids.push_back(id.get<std::string>());
  }
  std::vector<std::string_view> chosen;
  for (std::string_view action : kActions) {
    if (body.contains(action)) chosen.push_back(action);
  }
  if (chosen.size() != 1) {
    issues.push_back(http::value_issue("body", texts::kOneBulkAction));
    // Zero or several actions throw here along with any id issue already found, which also keeps
    // chosen.front() from running on an empty list.
    raise_if_any(issues);
  }
  std::string_view name = chosen.front();
  const auto& value = body[std::string(name)];
  request.action.name = name;
  // Each reader adds its own issues, and the final raise_if_any answers them together with any id
  // problem.
  if (name == "move_to") request.action.value = read_list(value, name, issues);
  if (name == "add_label" || name == "remove_label") {
    request.action.value = read_label_name(value, name, issues);
  }
  if (name == "due") request.action.value = read_due(value, name, issues);
  if (name == "clear_due") require_true(value, name, texts::kClearDueNotTrue, issues);
  if (name == "archive") require_true(value, name, texts::kArchiveNotTrue, issues);
  raise_if_any(issues);
  return request;
}

// Applies the action to one card of the account.
void apply(storage::Connection& connection, events::Outbox& outbox, std::string_view user_id,
           const Card& card, const BulkAction& action, std::int64_t now) {
  const std::string& name = action.name;
  if (name == "move_to") {
    // A card already in the target list is left untouched and keeps its place; a moved card goes
    // to the top of the new list with bulk as its source.
    if (card.list != action.value) {
      move_card(connection, outbox, user_id, card,
                {action.value, std::string(kBulkSource), Placement::top}, false, now);
    }
  } else if (name == "add_label") {
    add_label(connection, outbox, user_id, card, action.value, false);
  } else if (name == "remove_label") {
    // A label name that find_label_by_name does not find is ignored rather than failed.
    if (auto label = find_label_by_name(connection, user_id, action.value)) {
      remove_label(connection, outbox, card, *label, false);
    }
  } else if (name == "due") {
    edit_card(connection, outbox, user_id, card, {.due = std::optional(action.value)}, false);
  } else if (name == "clear_due") {
    edit_card(connection, outbox, user_id, card, {.due = std::optional<std::string>()}, false);
  } else if (name == "archive") {
    archive_card(connection, outbox, user_id, card, false);
  }
}

}  // namespace

void add_bulk_route(http::Router& router, storage::Database& database, events::EventBus& bus,
                    const common::Clock& clock) {
  router.add(
      http::Method::post, "/board/cards/bulk", {.body = http::Body::json},
      [&database, &bus, &clock](http::RequestContext& context) {
        BulkRequest request = read_bulk(context.body());
        const std::string& user_id = context.session().user_id;
        auto answer = events::write_and_publish(
            database, bus, user_id, [&](storage::Connection& connection, events::Outbox& outbox) {
              nlohmann::json done = nlohmann::json::array();
              nlohmann::json failed = nlohmann::json::array();
              // now is read once, so every card in the request gets the same time.
              std::int64_t now = clock.now();
              for (const std::string& id : request.card_ids) {
                // find_card gets the session's user id along with the card id; a card it does not
                // return is reported in failed and skipped.
                auto card = find_card(connection, user_id, id);
                if (!card) {
                  failed.push_back({{"id", id}, {"detail", texts::kCardNotFound}});
                  continue;
                }
                apply(connection, outbox, user_id, *card, request.action, now);
                done.push_back(id);
              }
              if (!done.empty()) {
                // With ids [a, b, c] and b not found, the event carries card_ids [a, c], count and
                // updated 2 and failed 1. If every card failed, no event is queued.
                outbox.add("CARD", "BULK_UPDATED",
                           {{"action", request.action.name},
                            {"count", done.size()},
                            {"updated", done.size()},
                            {"failed", failed.size()},
                            {"card_ids", done}});
              }
              return nlohmann::json{{"done", std::move(done)}, {"failed", std::move(failed)}};
            });
        context.reply(200, answer);
      });
}

}  // namespace tevra::board
