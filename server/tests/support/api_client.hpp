#pragma once
// One account's calls to a test server, with JSON in and out, so tests read
// as the app's requests.

#include <string>
#include <string_view>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "support/test_server.hpp"

namespace tevra::test_support {

struct Reply {
  int status = 0;  // 0 when the request failed
  nlohmann::json body;
};

class ApiClient {
public:
  ApiClient(const TestServer& server, TestAccount account);

  const TestAccount& account() const { return account_; }

  Reply get(const std::string& path);
  Reply post(const std::string& path, const nlohmann::json& body = nlohmann::json::object());
  Reply patch(const std::string& path, const nlohmann::json& body);
  Reply put(const std::string& path, const nlohmann::json& body);
  Reply del(const std::string& path);

  // Creates a card and returns it; throws when the server refuses.
  nlohmann::json create_card(std::string_view title, int difficulty,
                             std::string_view list = "To Do");
  // Moves a card and returns it; throws when the server refuses.
  nlohmann::json move_card(const std::string& card_id, std::string_view list,
                           std::string_view pos = "bottom");

  // Starts a focus session on the card and moves the server's clock on by
  // the minutes, so a completion of up to that many minutes is accepted.
  void focus_for(const std::string& card_id, int minutes);

  nlohmann::json profile();
  // The titles of a column of GET /board, in order.
  std::vector<std::string> column_titles(std::string_view column);
  // "TYPE.EVENT" of the account's recent events, oldest first.
  std::vector<std::string> recent_event_keys();

private:
  static Reply reply_of(const httplib::Result& result);

  httplib::Client client_;
  TestAccount account_;
};

}  // namespace tevra::test_support
