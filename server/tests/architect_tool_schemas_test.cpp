// The tools' argument schemas, as a model reads them, against what the tools
// really accept: every bound and choice a schema announces is taken, and a
// value just past it is refused, so the two cannot drift apart.

#include <gtest/gtest.h>

#include <set>

#include "architect/tools/toolbox.hpp"
#include "board/texts.hpp"
#include "events/event_bus.hpp"
#include "support/test_server.hpp"

namespace tevra::test_support {
namespace {

using nlohmann::json;

// Finds the published spec whose name matches exactly, scanning the whole list; an unknown name
// throws instead of returning a placeholder, so a renamed tool stops the test at once.
const architect::ToolSpec& spec_of(std::string_view name) {
  for (const architect::ToolSpec& spec : architect::tool_specs()) {
    if (spec.name == name) return spec;
  }
  throw std::logic_error("no such tool");
}

class ToolSchemasTest : public ::testing::Test {
protected:
  // Runs one tool call as the fixture's account, stamped with the test server's current clock
  // time, and passes the arguments exactly as built, so a test can send a single argument and
  // leave every other one out.
  architect::ToolResult run(std::string_view tool, json args) {
    return toolbox_.run(account_.user_id, tool, args, server_.api().clock().now());
  }

  TestServer server_;
  TestAccount account_ = server_.sign_up();
  events::EventBus bus_;
  // The toolbox works on the server's own database, so cards it creates are the account's real
  // cards, and it publishes to a bus the fixture owns.
  architect::Toolbox toolbox_{server_.api().database(), bus_};
};

TEST_F(ToolSchemasTest, EveryAnnouncedIntegerRangeIsExactlyWhatTheToolAccepts) {
  // Records every ranged argument the loop finds, so the final comparison fails if a schema gains
  // or drops a bound that this test would otherwise pass over silently.
  std::set<std::string> ranged;
  for (const architect::ToolSpec& spec : architect::tool_specs()) {
    for (const auto& [argument, schema] : spec.parameters["properties"].items()) {
      // Only arguments with an announced maximum are probed; reading the minimum below assumes
      // each such schema also declares one.
      if (!schema.contains("maximum")) continue;
      ranged.insert(std::string(spec.name) + "." + argument);
      SCOPED_TRACE(std::string(spec.name) + "." + argument);
      int min = schema["minimum"];
      int max = schema["maximum"];
      // Each call carries only the argument under test. For example, a schema with minimum 1 and
      // maximum 30 must accept 1 and 30 and refuse 0 and 31.
      EXPECT_TRUE(run(spec.name, {{argument, min}}).ok);
      EXPECT_TRUE(run(spec.name, {{argument, max}}).ok);
      EXPECT_FALSE(run(spec.name, {{argument, min - 1}}).ok);
      EXPECT_FALSE(run(spec.name, {{argument, max + 1}}).ok);
    }
  }
  // The exact set of ranged arguments today; adding a bound to another tool means adding its name
  // here.
  EXPECT_EQ(ranged, (std::set<std::string>{"find_cards_by_due.days", "query_events.days",
                                           "view_sprints.limit", "get_exp_log.limit"}));
}

TEST_F(ToolSchemasTest, TheAnnouncedColumnsAreTheOnesACardCanBeCreatedInAndMovedTo) {
  const json& create_lists = spec_of("create_card").parameters["properties"]["list"]["enum"];
  ASSERT_FALSE(create_lists.empty());
  // Creates one card per announced column, titled "Em " plus the column name; the move checks
  // below rely on finding the card titled "Em To Do".
  for (const json& list : create_lists) {
    architect::ToolResult created =
        run("create_card", {{"title", "Em " + list.get<std::string>()}, {"difficulty", 1},
                            {"list", list}});
    EXPECT_TRUE(created.ok) << list << ": " << created.content;
  }
  // Done is not among the creation choices, and naming it anyway is refused.
  EXPECT_FALSE(run("create_card", {{"title", "Direto em Done"}, {"list", "Done"}}).ok);

  const json& move_lists = spec_of("update_card").parameters["properties"]["list"]["enum"];
  // The same card goes through all three targets in turn, so each move starts from wherever the
  // previous one left it.
  ASSERT_EQ(move_lists.size(), 3u);
  for (const json& list : move_lists) {
    architect::ToolResult moved = run("update_card", {{"card", "Em To Do"}, {"list", list}});
    EXPECT_TRUE(moved.ok) << list << ": " << moved.content;
  }
  // A column name outside the announced choices is refused.
  EXPECT_FALSE(run("update_card", {{"card", "Em Doing"}, {"list", "Arquivo"}}).ok);
}

TEST_F(ToolSchemasTest, EveryDifficultyOnTheAnnouncedScaleIsAccepted) {
  const json& scale = spec_of("create_card").parameters["properties"]["difficulty"]["enum"];
  ASSERT_FALSE(scale.empty());
  // Each valid difficulty passes the board's value rules; energy may run out
  // for the costly ones, which is the game's answer, not a refused value.
  for (const json& difficulty : scale) {
    // The outcome is judged only by the absence of the difficulty error, because a costly card may
    // be refused for lack of energy while its value is still valid.
    architect::ToolResult created =
        run("create_card", {{"title", "Dificuldade " + difficulty.dump()}, {"difficulty", difficulty}});
    EXPECT_EQ(created.content.find(board::texts::kBadDifficulty), std::string::npos)
        << created.content;
  }
  // 4 is not on the scale, and the reply must carry exactly the board's difficulty message.
  architect::ToolResult off_scale = run("create_card", {{"title", "Fora"}, {"difficulty", 4}});
  EXPECT_NE(off_scale.content.find(board::texts::kBadDifficulty), std::string::npos)
      << off_scale.content;
}

}  // namespace
}  // namespace tevra::test_support
