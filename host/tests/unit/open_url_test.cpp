/*
 * Tests which URLs count as external and that open_url passes only those to its launcher. Accepted
 * are http and https with a host (the scheme in any case), mailto with an address, and tel. Other
 * schemes, app URLs, missing or malformed hosts, userinfo, spaces, a trailing newline and bare
 * hosts are refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/commands/open_url_command.hpp"
#include "test_reply.hpp"

namespace tevra {
namespace {

using testing::error;
using testing::ReplyRecorder;

TEST(ExternalUrl, OnlyBrowserMailAndPhoneLinks) {
  for (auto url : {"https://example.com/a?b#c", "http://example.com", "HTTPS://Example.com/", "mailto:ana@example.com",
                   "tel:+55-11-5555-0000"}) {
    EXPECT_TRUE(is_external_url(url)) << url;
  }
  for (auto url : {"file:///etc/passwd", "javascript:alert(1)", "tevra://localhost/", "data:text/html,x", "ftp://x",
                   "https://", "https:example.com", "https://user:pw@example.com/", "mailto:", "https://a b.com",
                   "https://example.com/\n", "smb://server/share", "example.com"}) {
    EXPECT_FALSE(is_external_url(url)) << url;
  }
}

TEST(OpenUrl, HandsAllowedUrlsToTheLauncherAndReportsItsOutcome) {
  std::vector<std::string> launched;
  bool launch_works = true;
  CommandTable table;
  // The launcher reports through done; this one answers at once with launch_works.
  register_open_url_command(table, [&](const std::string& url, std::function<void(bool)> done) {
    launched.push_back(url);
    done(launch_works);
  });
  const auto& command = *table.find("open_url");
  EXPECT_EQ(command.service, "opener");

  ReplyRecorder recorder;
  command.handler({"main", {{"url", "https://example.com/doc"}}}, recorder.reply());
  // A refused URL never reaches the launcher, as the launched list at the end shows.
  command.handler({"main", {{"url", "file:///home/user/.ssh/id_ed25519"}}}, recorder.reply());
  launch_works = false;
  // A launcher failure answers Could not open the URL.
  command.handler({"main", {{"url", "mailto:ana@example.com"}}}, recorder.reply());

  EXPECT_EQ(recorder.answers, (std::vector<CommandResult>{Json(nullptr), error("URL not allowed"),
                                                          error("Could not open the URL")}));
  EXPECT_EQ(launched, (std::vector<std::string>{"https://example.com/doc", "mailto:ana@example.com"}));
}

}  // namespace
}  // namespace tevra
