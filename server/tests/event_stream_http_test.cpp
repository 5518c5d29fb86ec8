// The live event stream over real HTTP: greeting, fan-out per account,
// heartbeats, and the end of a stream whose token stops being valid.

#include <gtest/gtest.h>

#include <chrono>
#include <regex>

#include "auth/tokens.hpp"
#include "support/sse_client.hpp"
#include "support/test_server.hpp"

namespace tevra::test_support {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

std::string stream_path(const std::string& token) { return "/api/v1/events/stream?token=" + token; }

void expect_live_status(const std::optional<SseEvent>& event) {
  ASSERT_TRUE(event);
  EXPECT_EQ(event->name, "stream-status");
  EXPECT_EQ(json::parse(event->data), json({{"state", "live"}}));
}

void expect_auth_expired_then_closed(SseClient& stream) {
  auto event = stream.next();
  ASSERT_TRUE(event);
  EXPECT_EQ(event->name, "auth-expired");
  EXPECT_EQ(json::parse(event->data), json::object());
  EXPECT_TRUE(stream.wait_closed());
}

TEST(EventStreamTest, OpensWithALiveStatusAsAnEventStream) {
  TestServer server;
  TestAccount ana = server.sign_up();
  SseClient stream(server.port(), stream_path(ana.token));
  EXPECT_EQ(stream.status(), 200);
  EXPECT_EQ(stream.header("Content-Type"), "text/event-stream");
  EXPECT_EQ(stream.header("Cache-Control"), "no-cache");
  expect_live_status(stream.next());
}

TEST(EventStreamTest, AnAccountsEventReachesBothItsStreamsAndNotAnotherAccounts) {
  TestServer server;
  TestAccount ana = server.sign_up("Ana");
  TestAccount bia = server.sign_up("Bia");
  SseClient ana_main(server.port(), stream_path(ana.token));
  SseClient ana_focus(server.port(), stream_path(ana.token));
  SseClient bia_main(server.port(), stream_path(bia.token));
  for (SseClient* stream : {&ana_main, &ana_focus, &bia_main})
    expect_live_status(stream->next());

  server.api().events().publish(
      ana.user_id, events::StreamEvent::now("CARD", "MOVED", {{"card_id", "c1"}, {"to", "Done"}}));

  for (SseClient* stream : {&ana_main, &ana_focus}) {
    auto message = stream->next();
    ASSERT_TRUE(message);
    EXPECT_TRUE(message->name.empty());  // unnamed: the client hands it to subscribers
    json event = json::parse(message->data);
    EXPECT_EQ(event["event_type"], "CARD");
    EXPECT_EQ(event["event"], "MOVED");
    EXPECT_EQ(event["metadata"], json({{"card_id", "c1"}, {"to", "Done"}}));
    EXPECT_TRUE(std::regex_match(event["created_at"].get<std::string>(),
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")));
  }
  EXPECT_FALSE(bia_main.next(300ms));
}

TEST(EventStreamTest, EventsArriveInTheOrderTheyWerePublished) {
  TestServer server;
  TestAccount ana = server.sign_up();
  SseClient stream(server.port(), stream_path(ana.token));
  expect_live_status(stream.next());
  for (int i = 0; i < 20; ++i) {
    server.api().events().publish(ana.user_id,
                                  events::StreamEvent::now("EXP", "APPLIED", {{"n", i}}));
  }
  for (int i = 0; i < 20; ++i) {
    auto message = stream.next();
    ASSERT_TRUE(message);
    EXPECT_EQ(json::parse(message->data)["metadata"]["n"], i);
  }
}

TEST(EventStreamTest, SilenceIsFilledWithLiveStatusHeartbeats) {
  TestServer server({.heartbeat_interval = 150ms});
  TestAccount ana = server.sign_up();
  SseClient stream(server.port(), stream_path(ana.token));
  expect_live_status(stream.next());
  expect_live_status(stream.next(2s));
  expect_live_status(stream.next(2s));
}

TEST(EventStreamTest, BadTokensGetOneAuthExpiredEventNotAnError) {
  TestServer server;
  TestAccount revoked = server.sign_up();
  server.api().sessions().revoke(*auth::digest_token(revoked.token));
  for (const std::string& token : {std::string(), std::string("lixo"), revoked.token}) {
    SCOPED_TRACE(token);
    SseClient stream(server.port(), stream_path(token));
    EXPECT_EQ(stream.status(), 200);
    EXPECT_EQ(stream.header("Content-Type"), "text/event-stream");
    expect_auth_expired_then_closed(stream);
  }
}

TEST(EventStreamTest, RevokingTheTokenEndsItsOpenStreamAtOnce) {
  TestServer server;  // heartbeat 15 s: the end must not wait for it
  TestAccount ana = server.sign_up();
  SseClient stream(server.port(), stream_path(ana.token));
  expect_live_status(stream.next());
  server.api().sessions().revoke(*auth::digest_token(ana.token));
  expect_auth_expired_then_closed(stream);
}

TEST(EventStreamTest, ATokenThatExpiresOrVanishesWhileOpenEndsTheStream) {
  TestServer server({.heartbeat_interval = 100ms});
  TestAccount ana = server.sign_up();
  SseClient stream(server.port(), stream_path(ana.token));
  expect_live_status(stream.next());
  // Changed behind the server's back, as another process would.
  server.api().database().write([&](storage::Connection& c) {
    c.prepare("UPDATE auth_tokens SET expires_at = ? WHERE user_id = ?")
        .bind_all(1, ana.user_id)
        .run();
  });
  std::optional<SseEvent> event;
  do {
    event = stream.next(2s);
  } while (event && event->name == "stream-status");
  ASSERT_TRUE(event);
  EXPECT_EQ(event->name, "auth-expired");
  EXPECT_TRUE(stream.wait_closed());
}

TEST(EventStreamTest, StoppingTheServerClosesOpenStreamsPromptly) {
  auto server = std::make_unique<TestServer>();
  TestAccount ana = server->sign_up();
  std::vector<std::unique_ptr<SseClient>> streams;
  for (int i = 0; i < 5; ++i) {
    streams.push_back(std::make_unique<SseClient>(server->port(), stream_path(ana.token)));
    expect_live_status(streams.back()->next());
  }
  auto started = std::chrono::steady_clock::now();
  server.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
  for (auto& stream : streams)
    EXPECT_TRUE(stream->wait_closed(1s));
}

}  // namespace
}  // namespace tevra::test_support
