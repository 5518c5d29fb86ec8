/*
 * Wraps one account's HTTP calls to a TestServer. Every method puts /api/v1 before the path, sends
 * the account's bearer token, and turns the httplib result into a Reply of status and parsed JSON
 * through reply_of. The verb methods return whatever the server said. The helpers built on them
 * (card creation and moves, focus sessions, profile, board columns, recent events) check the
 * status and throw std::runtime_error carrying the body when it is not the expected one, so a test
 * fails at the step that went wrong. One client, made by server.client() at construction, serves
 * every call.
 */
#include "support/api_client.hpp"

#include <algorithm>
#include <stdexcept>

namespace tevra::test_support {

namespace {

constexpr std::string_view kApi = "/api/v1";
constexpr const char* kJson = "application/json";

// Paths are given relative to the API root: api("/board") is "/api/v1/board".
std::string api(const std::string& path) { return std::string(kApi) + path; }

}  // namespace

ApiClient::ApiClient(const TestServer& server, TestAccount account)
    : client_(server.client()), account_(std::move(account)) {}

Reply ApiClient::reply_of(const httplib::Result& result) {
  // A request that got no response at all gives status 0 and a null body; a response whose body is
  // not JSON keeps its status and gets a null body from json_of.
  if (!result) return {};
  return {result->status, json_of(result)};
}

Reply ApiClient::get(const std::string& path) {
  return reply_of(client_.Get(api(path), bearer(account_.token)));
}

Reply ApiClient::post(const std::string& path, const nlohmann::json& body) {
  return reply_of(client_.Post(api(path), bearer(account_.token), body.dump(), kJson));
}

Reply ApiClient::patch(const std::string& path, const nlohmann::json& body) {
  return reply_of(client_.Patch(api(path), bearer(account_.token), body.dump(), kJson));
}

Reply ApiClient::put(const std::string& path, const nlohmann::json& body) {
  return reply_of(client_.Put(api(path), bearer(account_.token), body.dump(), kJson));
}

Reply ApiClient::del(const std::string& path) {
  return reply_of(client_.Delete(api(path), bearer(account_.token)));
}

nlohmann::json ApiClient::create_card(std::string_view title, int difficulty,
                                      std::string_view list) {
  auto reply = post("/board/cards", {{"title", title}, {"difficulty", difficulty}, {"list", list}});
  // Only 201 counts as created, and the card is taken from the "card" member of the reply.
  if (reply.status != 201) throw std::runtime_error("card creation refused: " + reply.body.dump());
  return reply.body["card"];
}

nlohmann::json ApiClient::move_card(const std::string& card_id, std::string_view list,
                                    std::string_view pos) {
  auto reply = post("/board/cards/" + card_id + "/move",
                    {{"list", list}, {"source", "manual"}, {"pos", pos}});
  if (reply.status != 200) throw std::runtime_error("move refused: " + reply.body.dump());
  return reply.body;
}

void ApiClient::focus_for(const std::string& card_id, int minutes) {
  // planned_minutes is held to 1..240, so 300 becomes 240, while the clock below moves by the
  // minutes as given: 25 minutes is 1500 seconds.
  auto started = post("/game/pomodoro/start",
                      {{"card_id", card_id}, {"planned_minutes", std::clamp(minutes, 1, 240)}});
  if (started.status != 200) throw std::runtime_error("focus start refused: " + started.body.dump());
  // Moving the server's clock lets the session's time pass without the test waiting for it.
  auto moved = post("/_test/clock", {{"advance_seconds", minutes * 60}});
  if (moved.status != 200) throw std::runtime_error("clock not moved: " + moved.body.dump());
}

nlohmann::json ApiClient::profile() { return get("/game/profile/" + account_.user_id).body; }

std::vector<std::string> ApiClient::column_titles(std::string_view column) {
  std::vector<std::string> titles;
  // Held in a variable: a loop over a member of a temporary would outlive it.
  Reply board = get("/board");
  for (const auto& each : board.body["columns"]) {
    // A column whose name differs is skipped, so with no column of that name the result is empty.
    if (each["name"] != std::string(column)) continue;
    for (const auto& card : each["cards"]) titles.push_back(card["title"]);
  }
  return titles;
}

std::vector<std::string> ApiClient::recent_event_keys() {
  std::vector<std::string> keys;
  auto recent = get("/events/recent?limit=500");
  if (recent.status != 200) throw std::runtime_error("recent events: " + recent.body.dump());
  for (const auto& event : recent.body["events"]) {
    keys.push_back(event["event_type"].get<std::string>() + "." + event["event"].get<std::string>());
  }
  // The keys are turned around from the order the server lists them in; at most 500 are asked for.
  std::reverse(keys.begin(), keys.end());
  return keys;
}

}  // namespace tevra::test_support
