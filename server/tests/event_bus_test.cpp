// The event bus on its own: fan-out per account, bounded queues, token ends
// and shutdown; and changes that publish only once their transaction commits.

#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "events/event_bus.hpp"
#include "events/event_log.hpp"
#include "storage/database.hpp"

namespace tevra::events {
namespace {

using namespace std::chrono_literals;

// Builds a digest with every byte set to seed, so different seeds give distinct tokens for
// subscribe and end_token.
http::TokenDigest token(unsigned char seed) {
  http::TokenDigest digest{};
  digest.fill(seed);
  return digest;
}

// A 50 ms deadline keeps waits that expect nothing short.
auto soon() { return std::chrono::steady_clock::now() + 50ms; }

// Every test event carries the same metadata; only the type differs.
StreamEvent event(const char* type) { return StreamEvent::now(type, "UPDATED", {{"id", 7}}); }

TEST(EventBusTest, PublishReachesEveryStreamOfTheAccountAndNoOther) {
  EventBus bus;
  auto ana_laptop = bus.subscribe("ana", token(1));
  auto ana_phone = bus.subscribe("ana", token(2));
  auto bia = bus.subscribe("bia", token(3));

  bus.publish("ana", event("CARD"));

  // Both of ana's subscriptions get exactly one frame and stay open.
  for (auto& stream : {ana_laptop, ana_phone}) {
    auto wakeup = stream->wait(soon());
    ASSERT_EQ(wakeup.frames.size(), 1u);
    EXPECT_NE(wakeup.frames[0]->find(R"("event_type":"CARD")"), std::string::npos);
    EXPECT_EQ(wakeup.state, Subscription::State::open);
  }
  // bia's wait runs out empty.
  EXPECT_TRUE(bia->wait(soon()).frames.empty());
}

TEST(EventBusTest, AStreamThatFallsBehindIsDroppedWithoutSlowingOthers) {
  // With a bound of 3 and no reads, the fourth publish marks stuck as overflowed and its wakeup
  // returns no frames, while reading, drained after each publish, receives all four.
  EventBus bus(3);
  auto stuck = bus.subscribe("ana", token(1));
  auto reading = bus.subscribe("ana", token(2));
  for (int i = 0; i < 4; ++i) {
    bus.publish("ana", event("EXP"));
    if (i < 3) {
      EXPECT_EQ(reading->wait(soon()).frames.size(), 1u);
    }
  }
  EXPECT_EQ(reading->wait(soon()).frames.size(), 1u);
  auto wakeup = stuck->wait(soon());
  EXPECT_EQ(wakeup.state, Subscription::State::overflowed);
  EXPECT_TRUE(wakeup.frames.empty());
}

TEST(EventBusTest, EndingATokenEndsOnlyItsStreams) {
  EventBus bus;
  auto revoked = bus.subscribe("ana", token(1));
  auto other_device = bus.subscribe("ana", token(2));
  bus.end_token(token(1));
  EXPECT_EQ(revoked->wait(soon()).state, Subscription::State::token_ended);
  EXPECT_EQ(other_device->wait(soon()).state, Subscription::State::open);
}

TEST(EventBusTest, ShutdownWakesAWaitingStreamAtOnce) {
  EventBus bus;
  auto stream = bus.subscribe("ana", token(1));
  auto started = std::chrono::steady_clock::now();
  // The waiter blocks with a 60 s deadline, so returning within 2 s shows that shut_down woke it
  // rather than the timeout.
  auto waiting = std::async(std::launch::async, [&] {
    return stream->wait(std::chrono::steady_clock::now() + 60s).state;
  });
  // Gives the waiter time to enter wait before shutdown, so a blocked waiter is what gets woken.
  std::this_thread::sleep_for(20ms);
  bus.shut_down();
  ASSERT_EQ(waiting.wait_for(2s), std::future_status::ready);
  EXPECT_EQ(waiting.get(), Subscription::State::shut_down);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
  // A subscription made after shutdown starts out in the shut_down state.
  EXPECT_EQ(bus.subscribe("ana", token(2))->wait(soon()).state, Subscription::State::shut_down);
}

TEST(EventBusTest, UnsubscribedStreamsReceiveNothing) {
  EventBus bus;
  auto stream = bus.subscribe("ana", token(1));
  bus.unsubscribe(stream);
  bus.publish("ana", event("CARD"));
  EXPECT_TRUE(stream->wait(soon()).frames.empty());
}

// Each test gets an in-memory database with user ana inserted in SetUp and one subscription for
// ana; database, bus and stream are built in declaration order, stream from bus.
class WriteAndPublishTest : public ::testing::Test {
protected:
  void SetUp() override {
    database.write([](storage::Connection& c) {
      c.execute_script(
          "INSERT INTO users (id, email, name, password_hash, created_at)"
          " VALUES ('ana', 'ana@exemplo.com', 'Ana', 'x', '2026-01-01')");
    });
  }

  // Counts ana's event_log rows, which show what write_and_publish stored.
  std::int64_t logged() {
    return database.read([](storage::Connection& c) {
      auto count = c.prepare("SELECT COUNT(*) FROM event_log WHERE user_id = 'ana'");
      count.step();
      return count.column_int(0);
    });
  }

  storage::Database database{":memory:"};
  EventBus bus;
  std::shared_ptr<Subscription> stream = bus.subscribe("ana", token(1));
};

TEST_F(WriteAndPublishTest, ACommittedChangeIsLoggedThenPublishedInOrder) {
  // The callback's return value comes back from write_and_publish; both outbox events must be
  // logged and then published in the order they were added.
  int answer = write_and_publish(database, bus, "ana", [](storage::Connection&, Outbox& outbox) {
    outbox.add("CARD", "CREATED", {{"name", "A"}});
    outbox.add("STAMINA", "SPENT", {{"amount", 5}});
    return 42;
  });
  EXPECT_EQ(answer, 42);
  EXPECT_EQ(logged(), 2);
  auto wakeup = stream->wait(soon());
  ASSERT_EQ(wakeup.frames.size(), 2u);
  EXPECT_NE(wakeup.frames[0]->find(R"("event_type":"CARD")"), std::string::npos);
  EXPECT_NE(wakeup.frames[1]->find(R"("event_type":"STAMINA")"), std::string::npos);
}

TEST_F(WriteAndPublishTest, AChangeThatFailsPublishesAndLogsNothing) {
  // The exception escapes write_and_publish, and the event added before it must be neither logged
  // nor published.
  EXPECT_THROW(write_and_publish(database, bus, "ana",
                                 [](storage::Connection&, Outbox& outbox) {
                                   outbox.add("CARD", "CREATED", {{"name", "A"}});
                                   throw std::runtime_error("refused half-way");
                                 }),
               std::runtime_error);
  EXPECT_EQ(logged(), 0);
  EXPECT_TRUE(stream->wait(soon()).frames.empty());
}

}  // namespace
}  // namespace tevra::events
