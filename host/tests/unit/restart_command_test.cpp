/*
 * Checks restart_app with a counting restart callback. A window other than main gets Denied and
 * the callback never runs. A call from main runs the callback and sends no answer while it returns
 * true. A false return becomes an error answer.
 */
#include <gtest/gtest.h>

#include "core/commands/restart_command.hpp"
#include "test_reply.hpp"

namespace tevra {
namespace {

using testing::error;
using testing::ReplyRecorder;

TEST(RestartApp, MainWindowRestartsWithoutAnAnswerOthersAreDenied) {
  int restarts = 0;
  bool restart_possible = true;
  CommandTable table;
  register_restart_command(table, [&] {
    ++restarts;
    return restart_possible;
  });
  const auto& handler = table.find("restart_app")->handler;

  ReplyRecorder recorder;
  handler({"focus", Json::object()}, recorder.reply());
  EXPECT_EQ(recorder.answers, std::vector<CommandResult>{error("Denied")});
  EXPECT_EQ(restarts, 0);

  recorder.answers.clear();
  handler({"main", Json::object()}, recorder.reply());
  EXPECT_TRUE(recorder.answers.empty());
  EXPECT_EQ(restarts, 1);

  restart_possible = false;
  handler({"main", Json::object()}, recorder.reply());
  EXPECT_EQ(recorder.answers, std::vector<CommandResult>{error("Could not restart tevra")});
}

}  // namespace
}  // namespace tevra
