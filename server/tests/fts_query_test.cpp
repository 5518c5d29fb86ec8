// What users type becomes a safe FTS5 query: words quoted, prefix on the
// last, operators without effect; run against a real FTS5 table.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "search/fts_query.hpp"
#include "storage/sqlite.hpp"

namespace tevra::search {
namespace {

struct ExpressionCase {
  const char* typed;
  std::optional<std::string> expected;
};

TEST(FtsQuery, TypedTextBecomesQuotedWordsWithPrefixOnTheLast) {
  const ExpressionCase cases[] = {
      {"funcao", "\"funcao\"*"},
      {"  função   exponencial ", "\"função\" \"exponencial\"*"},
      {"a OR b", "\"a\" \"OR\" \"b\"*"},
      {"NEAR(x y)", "\"NEAR\" \"x\" \"y\"*"},
      {"title:log", "\"title\" \"log\"*"},
      {"\"quoted\" -minus ^caret *star", "\"quoted\" \"minus\" \"caret\" \"star\"*"},
      {"", std::nullopt},
      {"  ()\"*:^-  ", std::nullopt},
  };
  for (const auto& [typed, expected] : cases) {
    EXPECT_EQ(match_expression(typed), expected) << typed;
  }
}

TEST(FtsQuery, AnyWordExpressionJoinsDistinctWordsWithOr) {
  EXPECT_EQ(any_word_expression("log log AND exp"), "\"log\" OR \"AND\" OR \"exp\"");
  EXPECT_EQ(any_word_expression("?!"), std::nullopt);
}

TEST(FtsQuery, WordsBeyondTheLimitAreDropped) {
  std::string typed;
  for (std::size_t i = 0; i < kMaxQueryWords + 5; ++i) typed += "w" + std::to_string(i) + " ";
  auto expression = any_word_expression(typed);
  ASSERT_TRUE(expression);
  EXPECT_NE(expression->find("\"w31\""), std::string::npos);
  EXPECT_EQ(expression->find("\"w32\""), std::string::npos);
}

class FtsTableTest : public ::testing::Test {
protected:
  FtsTableTest() : db(":memory:") {
    db.execute_script(
        "CREATE VIRTUAL TABLE notes USING fts5(body, tokenize='unicode61 remove_diacritics 2');"
        "INSERT INTO notes VALUES ('A função exponencial cresce depressa');"
        "INSERT INTO notes VALUES ('O logaritmo desfaz a exponencial');"
        "INSERT INTO notes VALUES ('Tabela de valores AND OR NOT');");
  }

  // Rows matching what a user typed, best first; throws if FTS5 rejects it.
  std::vector<std::string> search(const std::string& typed) {
    std::vector<std::string> rows;
    auto expression = match_expression(typed);
    if (!expression) return rows;
    auto query = db.prepare(
        "SELECT body FROM notes WHERE notes MATCH ? ORDER BY bm25(notes)");
    query.bind_all(*expression);
    while (query.step()) rows.push_back(query.column_text(0));
    return rows;
  }

  storage::Connection db;
};

TEST_F(FtsTableTest, AccentsAndCaseNeverDecideAMatch) {
  EXPECT_EQ(search("funcao"), std::vector<std::string>{"A função exponencial cresce depressa"});
  EXPECT_EQ(search("FUNÇÃO Expo").size(), 1u);
  EXPECT_EQ(search("expon").size(), 2u);  // prefix on the word being typed
}

TEST_F(FtsTableTest, OperatorLookingInputIsSearchedAsWords) {
  const char* hostile[] = {"NOT", "AND OR", "body:funcao", "NEAR(funcao exponencial, 1)",
                           "\"unbalanced", "funcao*)", "^log", "-", "a\"b"};
  for (const char* typed : hostile) {
    EXPECT_NO_THROW(search(typed)) << typed;
  }
  // "AND OR NOT" as words find the row that holds them, nothing else.
  EXPECT_EQ(search("and or not"), std::vector<std::string>{"Tabela de valores AND OR NOT"});
  EXPECT_EQ(search("body:funcao").size(), 0u);  // "body" is a word, not a column
}

}  // namespace
}  // namespace tevra::search
