// The live event stream over real HTTP: greeting, fan-out per account,
// heartbeats, the end of a stream whose token stops being valid, the
// tickets that open streams, and the caps on open streams.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <regex>
#include <thread>
#include <vector>

#include "auth/tokens.hpp"
#include "support/sse_client.hpp"
#include "support/test_server.hpp"

namespace tevra::test_support {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// Checks for the stream-status event with data {"state":"live"}, which is both the greeting on
// open and the heartbeat.
void expect_live_status(const std::optional<SseEvent>& event) {
  ASSERT_TRUE(event);
  EXPECT_EQ(event->name, "stream-status");
  EXPECT_EQ(json::parse(event->data), json({{"state", "live"}}));
}

// A refused or ended stream sends auth-expired with an empty object and then the server closes the
// connection.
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
  SseClient stream(server.port(), server.stream_path(ana.token));
  // The answer is a 200 event stream with caching off before any event is read.
  EXPECT_EQ(stream.status(), 200);
  EXPECT_EQ(stream.header("Content-Type"), "text/event-stream");
  EXPECT_EQ(stream.header("Cache-Control"), "no-cache");
  expect_live_status(stream.next());
}

TEST(EventStreamTest, AnAccountsEventReachesBothItsStreamsAndNotAnotherAccounts) {
  TestServer server;
  TestAccount ana = server.sign_up("Ana");
  TestAccount bia = server.sign_up("Bia");
  SseClient ana_main(server.port(), server.stream_path(ana.token));
  // Two streams on ana's token must both receive her events.
  SseClient ana_focus(server.port(), server.stream_path(ana.token));
  SseClient bia_main(server.port(), server.stream_path(bia.token));
  for (SseClient* stream : {&ana_main, &ana_focus, &bia_main})
    expect_live_status(stream->next());

  // Publishes straight onto the server's event bus, with no HTTP request involved.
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
    // created_at must be UTC with exactly three fractional digits.
    EXPECT_TRUE(std::regex_match(event["created_at"].get<std::string>(),
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")));
  }
  // Waiting 300 ms without an event shows bia's stream got nothing.
  EXPECT_FALSE(bia_main.next(300ms));
}

TEST(EventStreamTest, EventsArriveInTheOrderTheyWerePublished) {
  TestServer server;
  TestAccount ana = server.sign_up();
  SseClient stream(server.port(), server.stream_path(ana.token));
  expect_live_status(stream.next());
  // All 20 are published before any is read, so the stream must queue them and deliver them in
  // order.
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
  // With a 150 ms heartbeat and nothing published, each 2 s read must still see a live status.
  TestServer server({.heartbeat_interval = 150ms});
  TestAccount ana = server.sign_up();
  SseClient stream(server.port(), server.stream_path(ana.token));
  expect_live_status(stream.next());
  expect_live_status(stream.next(2s));
  expect_live_status(stream.next(2s));
}

TEST(EventStreamTest, ATicketOpensOneStreamAndNothingElseDoes) {
  TestServer server;
  TestAccount ana = server.sign_up();
  // stream_path issues a ticket for the token; this one is spent by the stream opened in the next
  // block, which closes when the block ends.
  std::string used = server.stream_path(ana.token);
  { SseClient first(server.port(), used); expect_live_status(first.next()); }
  // An unused ticket for ana, still good at the end since only bia's token gets revoked.
  std::string revoked_after_issue = server.stream_path(ana.token);
  TestAccount bia = server.sign_up();
  std::string bias_ticket = server.stream_path(bia.token);
  // Revoking bia's token after her ticket was issued must make that ticket refuse too.
  server.api().sessions().revoke(*auth::digest_token(bia.token));
  // Neither a missing ticket nor the bearer token in either parameter may open a stream; nor may
  // an unknown, spent or revoked ticket.
  const std::vector<std::pair<const char*, std::string>> refused{
      {"no ticket", "/api/v1/events/stream"},
      {"the token itself", "/api/v1/events/stream?token=" + ana.token},
      {"the token as a ticket", "/api/v1/events/stream?ticket=" + ana.token},
      {"an unknown ticket", "/api/v1/events/stream?ticket=lixo"},
      {"a used ticket", used},
      {"a ticket whose token was revoked", bias_ticket},
  };
  for (const auto& [label, path] : refused) {
    SCOPED_TRACE(label);
    SseClient stream(server.port(), path);
    // A plain error would make EventSource retry; the named event signs out.
    EXPECT_EQ(stream.status(), 200);
    EXPECT_EQ(stream.header("Content-Type"), "text/event-stream");
    expect_auth_expired_then_closed(stream);
  }
  // Refusing the other cases must not have spent this ticket.
  SseClient fresh(server.port(), revoked_after_issue);
  expect_live_status(fresh.next());
}

TEST(EventStreamTest, StreamsPerAccountAreCappedAndOtherAccountsStillAnswer) {
  TestServer server;
  TestAccount ana = server.sign_up();
  TestAccount bia = server.sign_up();
  std::vector<std::unique_ptr<SseClient>> open;
  int refused = 0;
  // 600 tries are well past the per-account cap; each try beyond it must answer 429.
  for (int i = 0; i < 600; ++i) {
    auto stream = std::make_unique<SseClient>(server.port(), server.stream_path(ana.token));
    if (stream->status() == 200) {
      open.push_back(std::move(stream));
    } else {
      EXPECT_EQ(stream->status(), 429);
      ++refused;
    }
  }
  // The open count equals the default StreamLimits per_account, and every other try was refused.
  EXPECT_EQ(open.size(), events::StreamLimits{}.per_account);
  EXPECT_EQ(refused, 600 - static_cast<int>(open.size()));

  // With ana's streams held open, bia's ordinary request must answer within a second and she can
  // still open a stream.
  auto started = std::chrono::steady_clock::now();
  auto board = server.client().Get("/api/v1/board", bearer(bia.token));
  ASSERT_TRUE(board);
  EXPECT_EQ(board->status, 200);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 1s);
  SseClient bias(server.port(), server.stream_path(bia.token));
  expect_live_status(bias.next());
}

TEST(EventStreamTest, StreamsBeyondTheServersCapAre503AndAClosedOneFreesItsPlace) {
  // Caps of 2 per account and 3 in total let ana hold two streams and bia one.
  TestServer server({.stream_limits = {.per_account = 2, .total = 3}});
  TestAccount ana = server.sign_up();
  TestAccount bia = server.sign_up();
  auto ana_first = std::make_unique<SseClient>(server.port(), server.stream_path(ana.token));
  SseClient ana_second(server.port(), server.stream_path(ana.token));
  SseClient bia_first(server.port(), server.stream_path(bia.token));
  for (SseClient* stream : {ana_first.get(), &ana_second, &bia_first}) {
    expect_live_status(stream->next());
  }
  // bia holds only one stream, so her second hits the total cap of 3, which answers 503 rather
  // than the per-account 429.
  SseClient bia_second(server.port(), server.stream_path(bia.token));
  EXPECT_EQ(bia_second.status(), 503);

  // Only the client side is closed here; the server still counts the stream until it notices.
  ana_first.reset();
  // The server notices a closed stream when a write to it fails, which can
  // take a second write after the client has gone.
  for (int i = 0; i < 3; ++i) {
    // Publishing to ana gives the server writes to the closed stream, so it can find it gone.
    server.api().events().publish(ana.user_id,
                                  events::StreamEvent::now("CARD", "CREATED", json::object()));
    std::this_thread::sleep_for(100ms);
  }
  // The freed place lets bia open another stream.
  SseClient bia_third(server.port(), server.stream_path(bia.token));
  expect_live_status(bia_third.next());
}

TEST(EventStreamTest, RevokingTheTokenEndsItsOpenStreamAtOnce) {
  TestServer server;  // heartbeat 15 s: the end must not wait for it
  TestAccount ana = server.sign_up();
  SseClient stream(server.port(), server.stream_path(ana.token));
  expect_live_status(stream.next());
  // The end must follow the revocation without waiting for a heartbeat.
  server.api().sessions().revoke(*auth::digest_token(ana.token));
  expect_auth_expired_then_closed(stream);
}

TEST(EventStreamTest, ATokenThatExpiresOrVanishesWhileOpenEndsTheStream) {
  TestServer server({.heartbeat_interval = 100ms});
  TestAccount ana = server.sign_up();
  SseClient stream(server.port(), server.stream_path(ana.token));
  expect_live_status(stream.next());
  // Changed behind the server's back, as another process would.
  server.api().database().write([&](storage::Connection& c) {
    c.prepare("UPDATE auth_tokens SET expires_at = ? WHERE user_id = ?")
        .bind_all(1, ana.user_id)
        .run();
  });
  std::optional<SseEvent> event;
  // Any number of heartbeats may come first; the first other event must be auth-expired.
  do {
    event = stream.next(2s);
  } while (event && event->name == "stream-status");
  ASSERT_TRUE(event);
  EXPECT_EQ(event->name, "auth-expired");
  EXPECT_TRUE(stream.wait_closed());
}

TEST(EventStreamTest, StoppingTheServerClosesOpenStreamsPromptly) {
  // Held in a unique_ptr so reset can destroy the server while its streams are open.
  auto server = std::make_unique<TestServer>();
  TestAccount ana = server->sign_up();
  std::vector<std::unique_ptr<SseClient>> streams;
  for (int i = 0; i < 5; ++i) {
    streams.push_back(std::make_unique<SseClient>(server->port(), server->stream_path(ana.token)));
    expect_live_status(streams.back()->next());
  }
  auto started = std::chrono::steady_clock::now();
  // Destroying the server with five open streams must take under 3 s, and each client must then
  // see its connection closed within a second.
  server.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
  for (auto& stream : streams)
    EXPECT_TRUE(stream->wait_closed(1s));
}

}  // namespace
}  // namespace tevra::test_support
