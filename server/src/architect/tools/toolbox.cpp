/*
 * Keeps one table of every tool: its name, the description a model reads, the JSON Schema of its
 * arguments and the function that runs it. Toolbox::run finds a tool in that table by name, builds
 * a ToolEnv from the box's database and bus plus the caller's account and moment, and calls the
 * tool. It turns ToolError and http::ApiError into results that are not ok, so callers receive
 * those failures as values. The argument readers and resolve_card are what the tools use to read
 * their JSON and to find the card a reference names.
 */
#include "architect/tools/toolbox.hpp"

#include <algorithm>
#include <array>

#include "architect/texts.hpp"
#include "architect/tools/agent_text.hpp"
#include "architect/tools/tool_kit.hpp"
#include "architect/tools/tool_limits.hpp"
#include "architect/tools/tool_names.hpp"
#include "architect/understanding/folding.hpp"
#include "common/text.hpp"
#include "game/rules.hpp"
#include "http/api_error.hpp"

namespace tevra::architect {

namespace {

using ToolFunction = ToolResult (*)(const ToolEnv&, const nlohmann::json&);

// Pairs what a model is told about a tool with the function that serves it; the function always
// receives an args object, never null.
struct Tool {
  ToolSpec spec;
  ToolFunction run;
};

using Json = nlohmann::json;

// Copies any range of string-like values into a JSON array, for both "required" lists and "enum"
// lists.
template <typename Texts>
Json texts_of(const Texts& values) {
  Json list = Json::array();
  for (std::string_view value : values) list.push_back(value);
  return list;
}

// Leaves "required" out entirely when no argument is required, rather than writing an empty array.
Json object_schema(Json properties, std::initializer_list<std::string_view> required = {}) {
  Json schema{{"type", "object"}, {"properties", std::move(properties)}};
  if (required.size() > 0) schema["required"] = texts_of(required);
  return schema;
}

// Announces a tool_limits Range to the model as the schema's minimum and maximum.
Json integer_in(tools::Range range) {
  return {{"type", "integer"}, {"minimum", range.min}, {"maximum", range.max}};
}

template <typename Texts>
Json one_of_texts(const Texts& values) {
  return {{"type", "string"}, {"enum", texts_of(values)}};
}

const Json kNoArguments = object_schema(Json::object());
// The one-argument schema shared by tools that only name a card by id or title.
const Json kCardReference = object_schema(
    {{"card", {{"type", "string"}, {"description", "id or title of the card"}}}}, {"card"});

// The array order is the order tool_specs hands to models. The two card schemas differ:
// create_card offers only To Do and Doing and limits difficulty to the game's scale by enum, while
// update_card accepts any list in board::kLists and any integer difficulty.
const std::array kTools{
    Tool{{tools::kViewBoard, texts::kViewBoardTool, kNoArguments}, view_board},
    Tool{{tools::kOverdueCards, texts::kOverdueCardsTool, kNoArguments}, overdue_cards},
    Tool{{tools::kCardsByDue, texts::kCardsByDueTool,
          object_schema({{"days", integer_in(tools::kDueDays)}})},
         cards_by_due},
    Tool{{tools::kCreateCard, texts::kCreateCardTool,
          object_schema({{"title", {{"type", "string"}}},
                         {"difficulty", {{"type", "integer"}, {"enum", game::kDifficultyScale}}},
                         {"list", one_of_texts(std::array{board::kToDo, board::kDoing})},
                         {"due", {{"type", "string"}, {"description", "YYYY-MM-DD"}}}},
                        {"title"})},
         create_card},
    Tool{{tools::kUpdateCard, texts::kUpdateCardTool,
          object_schema({{"card", {{"type", "string"}}},
                         {"list", one_of_texts(board::kLists)},
                         {"title", {{"type", "string"}}},
                         {"difficulty", {{"type", "integer"}}},
                         {"due", {{"type", "string"}}},
                         {"clear_due", {{"type", "boolean"}}}},
                        {"card"})},
         update_card},
    Tool{{tools::kDeleteCard, texts::kDeleteCardTool, kCardReference}, delete_card},
    Tool{{tools::kFinalizeSprint, texts::kFinalizeSprintTool, kNoArguments}, finalize_sprint},
    Tool{{tools::kViewSprints, texts::kViewSprintsTool,
          object_schema({{"limit", integer_in(tools::kSprintLimit)}})},
         view_sprints},
    Tool{{tools::kPlayerStatus, texts::kPlayerStatusTool, kNoArguments}, player_status},
    Tool{{tools::kCheckStamina, texts::kCheckStaminaTool, kNoArguments}, check_stamina},
    Tool{{tools::kQueryEvents, texts::kQueryEventsTool,
          object_schema({{"days", integer_in(tools::kEventDays)},
                         {"event_type", {{"type", "string"}}},
                         {"event", {{"type", "string"}}}})},
         query_events},
    Tool{{tools::kActiveQuests, texts::kActiveQuestsTool, kNoArguments}, active_quests},
    Tool{{tools::kRecurringQuests, texts::kRecurringQuestsTool, kNoArguments},
         recurring_quests},
    Tool{{tools::kExpLog, texts::kExpLogTool,
          object_schema({{"limit", integer_in(tools::kExpEntries)}})},
         exp_log},
    Tool{{tools::kDailySurvival, texts::kDailySurvivalTool, kNoArguments}, daily_survival},
    Tool{{tools::kActivePenalties, texts::kActivePenaltiesTool, kNoArguments},
         active_penalties},
};

// Each spec is copied once, at static initialisation after kTools in this same file, so tool_specs
// can return a span without rebuilding anything.
const std::array<ToolSpec, kTools.size()> kSpecs = [] {
  std::array<ToolSpec, kTools.size()> specs{};
  for (std::size_t i = 0; i < kTools.size(); ++i) specs[i] = kTools[i].spec;
  return specs;
}();

// A linear search over the table; returns nullptr for a name that no tool has.
const Tool* find_tool(std::string_view name) {
  auto found = std::find_if(kTools.begin(), kTools.end(),
                            [&](const Tool& tool) { return tool.spec.name == name; });
  return found == kTools.end() ? nullptr : &*found;
}

// The content gets texts::kToolError as a prefix, for the panel and the model, while the summary
// keeps the bare message for the local agent.
ToolResult failure(std::string message, std::vector<CardMention> cards = {}) {
  return {false, std::string(texts::kToolError) + message, std::move(message), std::move(cards)};
}

// Removes dashes and lowercases only A-F, so "AB-12" and "ab12" compare equal; every other
// character passes through unchanged.
std::string compact_id(std::string_view id) {
  std::string compact;
  for (char c : id) {
    if (c != '-') compact.push_back(c >= 'A' && c <= 'F' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  return compact;
}

// The text form of a card id: 32 hex digits and four dashes.
bool is_card_id(std::string_view text) {
  constexpr std::size_t kIdLength = 36;
  // Only lowercase hex is accepted; this is enough here because resolve_card passes a reference
  // that fold has already lowercased.
  return text.size() == kIdLength &&
         std::count(text.begin(), text.end(), '-') == 4 &&
         std::all_of(text.begin(), text.end(), [](char c) {
           return c == '-' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// Folds and trims, then removes every quote mark anywhere in the text, not only at the ends, and
// trims again so that spaces left inside the quotes go too. For example, ' “Relatório” ' becomes
// "relatorio".
std::string clean_reference(std::string_view reference) {
  std::string folded = fold(common::trim(reference));
  // Quotes the user or a model put around a title.
  for (std::string_view quote : {"“", "”", "\"", "'"}) {
    // The search starts again from the beginning after each erase, because erasing shifts the rest
    // of the text.
    for (auto at = folded.find(quote); at != std::string::npos; at = folded.find(quote)) {
      folded.erase(at, quote.size());
    }
  }
  return std::string(common::trim(folded));
}

}  // namespace

std::span<const ToolSpec> tool_specs() { return kSpecs; }

bool is_tool(std::string_view name) { return find_tool(name) != nullptr; }

// Holds only references, so the database and the bus must outlive the box.
Toolbox::Toolbox(storage::Database& database, events::EventBus& bus)
    : database_(database), bus_(bus) {}

ToolResult Toolbox::run(const std::string& user_id, std::string_view name,
                        const nlohmann::json& args, std::int64_t now) const {
  const Tool* tool = find_tool(name);
  if (tool == nullptr) return failure(std::string(texts::kUnknownTool) + std::string(name));
  // A null args counts as no arguments and becomes an empty object below; an array, string or
  // number is refused before any tool runs.
  if (!args.is_object() && !args.is_null()) return failure(std::string(texts::kBadToolArguments));
  try {
    return tool->run({database_, bus_, user_id, now},
                     args.is_null() ? nlohmann::json::object() : args);
  } catch (const ToolError& error) {
    // The candidate cards of an ambiguous reference travel in the result, so a later message can
    // pick one of them.
    return failure(error.what(), error.cards());
  } catch (const http::ApiError& error) {
    // Board rules report through the API's error shape; keep the first message.
    const nlohmann::json& detail = error.detail();
    // An array detail gives the "msg" of its first entry. A string detail is used whole. Otherwise
    // its "message" field is used, falling back to the bad-arguments text.
    if (detail.is_array() && !detail.empty()) return failure(detail[0].value("msg", ""));
    if (detail.is_string()) return failure(detail.get<std::string>());
    return failure(detail.value("message", std::string(texts::kBadToolArguments)));
  }
}

// A missing argument and a null one both read as not given; any other non-string value throws
// ToolError, which run reports as a failure.
std::optional<std::string> text_arg(const nlohmann::json& args, std::string_view name) {
  auto found = args.find(name);
  if (found == args.end() || found->is_null()) return std::nullopt;
  if (!found->is_string()) throw ToolError(std::string(texts::kBadToolArguments));
  return found->get<std::string>();
}

// Accepts a JSON integer, or a string of one to three ASCII digits: "15" gives 15, while "1000",
// "-3" and "" throw. A JSON number such as 3.0 is stored as a float, so it throws as well.
std::optional<int> int_arg(const nlohmann::json& args, std::string_view name) {
  auto found = args.find(name);
  if (found == args.end() || found->is_null()) return std::nullopt;
  if (found->is_number_integer()) return found->get<int>();
  // Models and people write numbers as text now and then.
  if (found->is_string()) {
    const std::string& text = found->get_ref<const std::string&>();
    if (!text.empty() && text.size() < 4 &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return std::stoi(text);
    }
  }
  throw ToolError(std::string(texts::kBadToolArguments));
}

// Missing or null reads as false; only a JSON boolean is accepted, so the string "true" throws.
bool flag_arg(const nlohmann::json& args, std::string_view name) {
  auto found = args.find(name);
  if (found == args.end() || found->is_null()) return false;
  if (!found->is_boolean()) throw ToolError(std::string(texts::kBadToolArguments));
  return found->get<bool>();
}

board::Card resolve_card(storage::Connection& connection, std::string_view user_id,
                         std::string_view reference, std::int64_t now) {
  std::string wanted = clean_reference(reference);
  // A reference made only of spaces or quote marks is refused before the board is read.
  if (wanted.empty()) throw ToolError(std::string(texts::kCardRefMissing));
  std::vector<board::Card> cards = board::board_cards(connection, user_id);
  std::string wanted_id = compact_id(wanted);
  std::vector<board::Card> exact, partial;
  for (board::Card& card : cards) {
    // An id match returns at once, even if an earlier card matched by exact title.
    if (compact_id(card.id) == wanted_id) return card;
    std::string title = fold(card.title);
    if (title == wanted) {
      exact.push_back(card);
    } else if (title.find(wanted) != std::string::npos) {
      partial.push_back(card);
    }
  }
  // Exact title matches shadow partial ones. With "Relatório" and "Relatório final" on the board,
  // "relatorio" resolves to the first alone.
  const std::vector<board::Card>& matches = exact.empty() ? partial : exact;
  if (matches.size() == 1) return matches.front();
  if (matches.empty()) {
    // A follow-up names a card of the conversation by its id; by now it may
    // have left the board.
    if (is_card_id(wanted)) throw ToolError(std::string(texts::kCardGone));
    throw ToolError(std::string(texts::kCardNotFound) + in_quotes(common::trim(reference)) + ".");
  }
  std::string message = std::string(texts::kCardAmbiguous) + in_quotes(common::trim(reference)) +
                        std::string(texts::kCardAmbiguousAsk);
  // Every candidate is listed in board order; the order of the error's mentions is the same, so "a
  // segunda" points at the second line.
  for (const board::Card& card : matches) message += "\n" + card_line(card, now);
  throw ToolError(message, mentions(matches));
}

CardMention mention(const board::Card& card) { return {card.id, card.title}; }

std::vector<CardMention> mentions(const std::vector<board::Card>& cards) {
  std::vector<CardMention> list;
  for (const board::Card& card : cards) list.push_back(mention(card));
  return list;
}

}  // namespace tevra::architect
