// Event stream load test for bench/run.sh. Signs up a number of accounts,
// opens several event streams for each, publishes events for one account
// through the test route and measures how long each takes to reach every
// stream of that account, and checks no other account's stream sees any.
//
// tevra-server-bench PORT [ACCOUNTS] [STREAMS_PER_ACCOUNT] [EVENTS]

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

// One deadline, fixed when main starts, covers sign-up, opening the streams and waiting for
// deliveries together.
constexpr auto kDeadline = std::chrono::seconds(30);
// Pause after each publish, so events go out one at a time rather than in a burst.
constexpr auto kPublishSpacing = std::chrono::milliseconds(20);

struct Account {
  std::string token;
};

// A single-use ticket that opens one stream, asked for with the token.
std::string stream_ticket(httplib::Client& client, const std::string& token) {
  auto result = client.Post("/api/v1/events/stream/ticket",
                            {{"Authorization", "Bearer " + token}}, "", "application/json");
  if (!result || result->status != 201) return {};
  return json::parse(result->body).value("ticket", "");
}

// One open stream: counts its greeting, stamps each event's arrival.
class Stream {
public:
  // arrivals_ has one slot per expected event. A slot left at the default time point means that
  // seq never arrived.
  Stream(int port, const std::string& token, std::size_t events)
      : client_("127.0.0.1", port), arrivals_(events) {
    client_.set_read_timeout(std::chrono::seconds(60));
    // The token is captured by value because the constructor's reference is gone by the time the
    // thread runs. The same client first fetches the ticket, then holds the stream open on this
    // thread.
    reader_ = std::thread([this, token] {
      std::string buffer;
      client_.Get("/api/v1/events/stream?ticket=" + stream_ticket(client_, token),
                  [&](const char* data, std::size_t size) {
        buffer.append(data, size);
        std::size_t end;
        while ((end = buffer.find("\n\n")) != std::string::npos) {
          on_block(buffer.substr(0, end));
          buffer.erase(0, end + 2);
        }
        // Returning true keeps the stream reading.
        return true;
      });
    });
  }

  // stop() makes the blocking Get return; without it, join() would wait until the server closed
  // the stream.
  ~Stream() {
    client_.stop();
    reader_.join();
  }

  bool live() const { return live_; }
  std::size_t received() const { return received_; }
  const std::vector<Clock::time_point>& arrivals() const { return arrivals_; }

private:
  void on_block(const std::string& block) {
    auto now = Clock::now();
    // The stream-status block marks the stream open and is not counted as a received event.
    if (block.starts_with("event: stream-status")) {
      live_ = true;
      return;
    }
    if (!block.starts_with("data: ")) return;
    // Parsing without exceptions, so malformed data is dropped rather than ending the reader
    // thread.
    auto event = json::parse(block.substr(6), nullptr, false);
    if (event.is_discarded()) return;
    std::size_t seq = event["metadata"].value("seq", 0u);
    // A seq outside the slots is still counted as received but gets no arrival time. A repeated
    // seq overwrites the earlier stamp.
    if (seq < arrivals_.size()) arrivals_[seq] = now;
    ++received_;
  }

  httplib::Client client_;
  std::vector<Clock::time_point> arrivals_;
  std::atomic<bool> live_{false};
  std::atomic<std::size_t> received_{0};
  std::thread reader_;
};

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // Rounds to the nearest index rather than flooring: with 500 values, p99 is 0.99*499 + 0.5 =
  // 494.51, so element 494. The min keeps p = 1.0 on the last element.
  auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

template <typename Predicate>
bool wait_until(Predicate done, Clock::time_point deadline) {
  while (!done()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: tevra-server-bench PORT [ACCOUNTS] [STREAMS_PER_ACCOUNT] [EVENTS]\n";
    return 2;
  }
  int port = std::stoi(argv[1]);
  // std::stoul throws on non-numeric input, which ends the program.
  std::size_t accounts_count = argc > 2 ? std::stoul(argv[2]) : 20;
  std::size_t streams_per_account = argc > 3 ? std::stoul(argv[3]) : 10;
  std::size_t events = argc > 4 ? std::stoul(argv[4]) : 50;
  auto deadline = Clock::now() + kDeadline;

  httplib::Client api("127.0.0.1", port);
  api.set_read_timeout(std::chrono::seconds(10));
  std::vector<Account> accounts;
  for (std::size_t i = 0; i < accounts_count; ++i) {
    auto result = api.Post("/api/v1/auth/signup",
                           json{{"email", "bench" + std::to_string(i) + "@exemplo.com"},
                                {"password", "senha-de-carga"},
                                {"name", "Carga " + std::to_string(i)}}
                               .dump(),
                           "application/json");
    if (!result || result->status != 201) {
      std::cerr << "sign-up failed\n";
      return 1;
    }
    // Only the token from the sign-up reply is kept.
    accounts.push_back({json::parse(result->body)["token"]});
  }

  // Opened a few at a time: the listener's accept backlog is short.
  std::vector<std::unique_ptr<Stream>> streams;  // account a's streams: a*S .. a*S+S-1
  for (const Account& account : accounts) {
    for (std::size_t s = 0; s < streams_per_account; ++s) {
      streams.push_back(std::make_unique<Stream>(port, account.token, events));
      // After every fourth stream, waits for the newest one to go live before opening more.
      if (streams.size() % 4 == 0 &&
          !wait_until([&] { return streams.back()->live(); }, deadline)) {
        std::cerr << "streams did not open in time\n";
        return 1;
      }
    }
  }
  // Then waits for every stream, including the last few that the check above did not cover.
  if (!wait_until(
          [&] {
            return std::all_of(streams.begin(), streams.end(),
                               [](const auto& s) { return s->live(); });
          },
          deadline)) {
    std::cerr << "streams did not open in time\n";
    return 1;
  }

  // Each send time is stamped just before its POST, so a latency includes handling the publish
  // request.
  std::vector<Clock::time_point> sent(events);
  for (std::size_t seq = 0; seq < events; ++seq) {
    sent[seq] = Clock::now();
    // Every event goes to the first account only. Its seq in metadata lets each stream match an
    // arrival to its send time.
    auto result = api.Post(
        "/api/v1/_test/publish", {{"Authorization", "Bearer " + accounts[0].token}},
        json{{"event_type", "BENCH"}, {"event", "PUBLISHED"}, {"metadata", {{"seq", seq}}}}.dump(),
        "application/json");
    if (!result || result->status != 204) {
      std::cerr << "publish failed (is --enable-test-routes on?)\n";
      return 1;
    }
    std::this_thread::sleep_for(kPublishSpacing);
  }

  // Only the first streams_per_account streams belong to the publishing account. A timeout leaves
  // all_delivered false, but the report still prints.
  bool all_delivered = wait_until(
      [&] {
        for (std::size_t s = 0; s < streams_per_account; ++s) {
          if (streams[s]->received() < events) return false;
        }
        return true;
      },
      deadline);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // let strays arrive, if any

  std::vector<double> latencies_ms;
  std::size_t missing = 0;
  for (std::size_t s = 0; s < streams_per_account; ++s) {
    const auto& arrivals = streams[s]->arrivals();
    for (std::size_t seq = 0; seq < events; ++seq) {
      if (arrivals[seq] == Clock::time_point{}) {
        ++missing;
        continue;
      }
      latencies_ms.push_back(
          std::chrono::duration<double, std::milli>(arrivals[seq] - sent[seq]).count());
    }
  }
  // Any event counted on another account's stream, the status block aside, counts as foreign.
  std::size_t foreign = 0;
  for (std::size_t s = streams_per_account; s < streams.size(); ++s)
    foreign += streams[s]->received();

  std::printf("streams open: %zu (%zu accounts x %zu)\n", streams.size(), accounts_count,
              streams_per_account);
  std::printf("events published to one account: %zu, deliveries expected: %zu, missing: %zu\n",
              events, events * streams_per_account, missing);
  std::printf("delivery latency ms: p50 %.2f  p99 %.2f  max %.2f\n", percentile(latencies_ms, 0.50),
              percentile(latencies_ms, 0.99), percentile(latencies_ms, 1.0));
  std::printf("events seen by the other %zu streams: %zu\n", streams.size() - streams_per_account,
              foreign);
  // Exits 1 when any delivery timed out, went missing or reached another account.
  return all_delivered && missing == 0 && foreign == 0 ? 0 : 1;
}
