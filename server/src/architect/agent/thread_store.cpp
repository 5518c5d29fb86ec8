/*
 * Keeps each account's chat turns in the chat_turns table and trims them as they grow. turns reads
 * the newest kKeptTurns rows of one thread and returns them oldest first. append inserts one row,
 * then deletes that thread's rows beyond the newest kKeptTurns, then deletes every thread of the
 * account that is not among its kKeptThreads most recent. Roles are stored as the strings "user"
 * and "assistant", and tool uses as JSON array text. tools_json writes that text and tools_of
 * reads it back, so the two must keep the same keys.
 */
#include "architect/agent/thread_store.hpp"

#include "common/time.hpp"

namespace tevra::architect {

namespace {

constexpr std::string_view kUserRole = "user";
constexpr std::string_view kAssistantRole = "assistant";

// Each ToolUse becomes {"name", "args", "cards": [{"id", "title"}]}; an empty vector gives "[]",
// which tools_of reads back as no tools.
nlohmann::json tools_json(const std::vector<ToolUse>& tools) {
  nlohmann::json list = nlohmann::json::array();
  for (const ToolUse& tool : tools) {
    nlohmann::json cards = nlohmann::json::array();
    for (const CardMention& card : tool.cards) {
      cards.push_back({{"id", card.id}, {"title", card.title}});
    }
    list.push_back({{"name", tool.name}, {"args", tool.args}, {"cards", cards}});
  }
  return list;
}

// nlohmann::json::parse and at() throw on malformed text or a missing key, and such a throw aborts
// the whole turns read, not just one row.
std::vector<ToolUse> tools_of(const std::string& text) {
  std::vector<ToolUse> tools;
  nlohmann::json list = nlohmann::json::parse(text);
  for (const nlohmann::json& item : list) {
    ToolUse tool{item.at("name"), item.at("args"), {}};
    for (const nlohmann::json& card : item.at("cards")) {
      tool.cards.push_back({card.at("id"), card.at("title")});
    }
    tools.push_back(std::move(tool));
  }
  return tools;
}

}  // namespace

// Only a reference is held, so the Database must outlive this store.
ThreadStore::ThreadStore(storage::Database& database) : database_(database) {}

std::vector<Turn> ThreadStore::turns(std::string_view user_id, std::string_view thread_id) const {
  return database_.read([&](storage::Connection& connection) {
    // The inner query takes the newest rows by id DESC and LIMIT; the outer one re-sorts them by
    // id ascending. With 60 rows of ids 1..60, ids 11..60 come back in that order.
    auto query = connection.prepare(
        "SELECT role, content, tools, failed FROM ("
        "  SELECT id, role, content, tools, failed FROM chat_turns"
        "  WHERE user_id = ? AND thread_id = ? ORDER BY id DESC LIMIT ?"
        ") ORDER BY id");
    query.bind_all(user_id, thread_id, static_cast<std::int64_t>(kKeptTurns));
    std::vector<Turn> turns;
    while (query.step()) {
      // Any stored role other than "user" reads as assistant; a failed value other than 0 reads as
      // true.
      turns.push_back({query.column_text(0) == kUserRole ? Role::user : Role::assistant,
                       query.column_text(1), tools_of(query.column_text(2)),
                       query.column_int(3) != 0});
    }
    return turns;
  });
}

void ThreadStore::append(std::string_view user_id, std::string_view thread_id, const Turn& turn) {
  // Inserting before trimming makes the new row count toward the cap. OFFSET kKeptTurns makes the
  // subquery return the 51st newest id, and that row and all older ones are deleted. A thread with
  // 50 or fewer rows gets NULL from the subquery, and id <= NULL deletes nothing.
  database_.write([&](storage::Connection& connection) {
    connection
        .prepare(
            "INSERT INTO chat_turns (user_id, thread_id, role, content, tools, failed, created_at)"
            " VALUES (?, ?, ?, ?, ?, ?, ?)")
        .bind_all(user_id, thread_id, turn.role == Role::user ? kUserRole : kAssistantRole,
                  std::string_view(turn.content), std::string_view(tools_json(turn.tools).dump()),
                  static_cast<std::int64_t>(turn.failed ? 1 : 0),
                  std::string_view(common::iso_utc_now()))
        .run();
    // Everything older than the newest kKeptTurns of the thread goes.
    connection
        .prepare(
            "DELETE FROM chat_turns WHERE user_id = ? AND thread_id = ? AND id <= ("
            "  SELECT id FROM chat_turns WHERE user_id = ? AND thread_id = ?"
            "  ORDER BY id DESC LIMIT 1 OFFSET ?)")
        .bind_all(user_id, thread_id, user_id, thread_id, static_cast<std::int64_t>(kKeptTurns))
        .run();
    // A thread's recency is its highest id, so the thread just appended to always survives. With
    // 201 threads, the one whose newest turn is oldest is deleted.
    connection
        .prepare(
            "DELETE FROM chat_turns WHERE user_id = ? AND thread_id NOT IN ("
            "  SELECT thread_id FROM chat_turns WHERE user_id = ?"
            "  GROUP BY thread_id ORDER BY MAX(id) DESC LIMIT ?)")
        .bind_all(user_id, user_id, static_cast<std::int64_t>(kKeptThreads))
        .run();
  });
}

}  // namespace tevra::architect
