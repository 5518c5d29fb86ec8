/*
 * Runs check_for_update against a FakeHttpsClient that answers from a queue. The current version
 * is 1.0.14, and the preferred platform keys are linux-x86_64-deb, then linux-x86_64. Endpoints
 * are asked in order until one gives a usable answer. A newer usable manifest becomes an offer,
 * and a 204 or a version that is not newer becomes NoUpdate. Running out of endpoints or time
 * becomes a failure. run records the requested URLs and checks that the callback fired exactly
 * once.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/update/update_check.hpp"
#include "update_fakes.hpp"

namespace tevra {
namespace {

using namespace std::chrono_literals;
using testing::FakeHttpsClient;

const std::vector<std::string> kEndpoints{"https://product.example/api/desktop-updates",
                                          "https://family.example/api/desktop-updates"};

// Builds a 200 answer whose manifest holds one linux-x86_64 package with the given url.
HttpsOutcome manifest(const std::string& version, const std::string& url = "https://cdn.example/tevra.deb") {
  return HttpsResponse{200, R"({"version": ")" + version + R"(", "platforms": {"linux-x86_64": {"url": ")" + url +
                                R"(", "signature": "sig"}}})"};
}
HttpsOutcome status(unsigned code, std::string body = {}) { return HttpsResponse{code, std::move(body)}; }
HttpsOutcome unreachable() { return HttpsFailure{"connection refused"}; }

struct CheckRun {
  UpdateCheckOutcome outcome;
  std::vector<std::string> asked;
};

class UpdateCheck : public ::testing::Test {
 protected:
  CheckRun run(std::vector<HttpsOutcome> answers, std::vector<std::string> endpoints = kEndpoints,
               std::chrono::milliseconds timeout = 15000ms) {
    // One queued answer is used per request; with an empty queue the fake replies with a failure.
    client.answers.assign(answers.begin(), answers.end());
    std::optional<UpdateCheckOutcome> outcome;
    UpdateCheckSettings settings{std::move(endpoints), *parse_semantic_version("1.0.14"),
                                 {"linux-x86_64-deb", "linux-x86_64"}};
    check_for_update(client, settings, timeout, [this] { return now; },
                     [&](UpdateCheckOutcome result) {
                       EXPECT_FALSE(outcome) << "answered twice";
                       outcome = std::move(result);
                     });
    EXPECT_TRUE(outcome) << "never answered";
    // If no answer came, NoUpdate fills in so the test can go on past the failed expectation.
    CheckRun result{outcome.value_or(NoUpdate{}), {}};
    for (const auto& request : client.requests) result.asked.push_back(request.url);
    return result;
  }

  FakeHttpsClient client;
  std::chrono::steady_clock::time_point now{};
};

std::string offered_version(const UpdateCheckOutcome& outcome) {
  const auto* offer = std::get_if<UpdateOffer>(&outcome);
  return offer ? offer->manifest.version.to_string() : "";
}

std::string failure(const UpdateCheckOutcome& outcome) {
  const auto* failed = std::get_if<UpdateCheckFailure>(&outcome);
  return failed ? failed->message : "";
}

TEST_F(UpdateCheck, OffersANewerVersionFromTheFirstUsableEndpoint) {
  // The leading v is dropped from the offered version.
  auto first = run({manifest("v1.0.15")});
  EXPECT_EQ(offered_version(first.outcome), "1.0.15");
  EXPECT_EQ(first.asked, std::vector<std::string>{kEndpoints[0]});
  EXPECT_EQ(std::get<UpdateOffer>(first.outcome).package.url, "https://cdn.example/tevra.deb");

  // Whatever the first endpoint says that is not a usable answer, the second is asked.
  for (auto broken : {status(500), status(404), status(302), status(200, "<html>maintenance</html>"),
                      status(200, R"({"version": "1.0.15"})"), unreachable(),
                      manifest("1.0.15", "http://cdn.example/tevra.deb"),
                      HttpsOutcome{HttpsResponse{200, R"({"version": "1.0.15", "platforms":
                          {"windows-x86_64": {"url": "https://cdn.example/tevra.msi", "signature": "s"}}})"}}}) {
    client.requests.clear();
    auto second = run({broken, manifest("1.0.15")});
    EXPECT_EQ(offered_version(second.outcome), "1.0.15");
    EXPECT_EQ(second.asked, kEndpoints);
  }
}

TEST_F(UpdateCheck, NoUpdateFromAnEmptyAnswerOrAVersionThatIsNotNewer) {
  // These all end the check with NoUpdate after one request: a 204, an equal version with or
  // without a v, older versions, and a prerelease of 1.0.14, which ranks below 1.0.14.
  for (auto answer : {status(204), manifest("1.0.14"), manifest("v1.0.14"), manifest("1.0.13"), manifest("1.0.14-rc.1"),
                      manifest("0.9.0")}) {
    client.requests.clear();
    auto checked = run({answer});
    EXPECT_TRUE(std::holds_alternative<NoUpdate>(checked.outcome));
    EXPECT_EQ(checked.asked.size(), 1u) << "an answer that means no update ends the check";
  }
}

TEST_F(UpdateCheck, FailsWhenNoEndpointAnswersUsably) {
  auto checked = run({status(503), unreachable()});
  EXPECT_EQ(failure(checked.outcome), kNoUsableUpdateAnswer);
  EXPECT_EQ(checked.asked, kEndpoints);
}

TEST_F(UpdateCheck, NeverAsksAPlainHttpEndpoint) {
  // The plain http endpoint is skipped without a request, and only the https one is asked.
  auto checked = run({manifest("1.0.15")}, {"http://product.example/api/desktop-updates", kEndpoints[1]});
  EXPECT_EQ(offered_version(checked.outcome), "1.0.15");
  EXPECT_EQ(checked.asked, std::vector<std::string>{kEndpoints[1]});

  client.requests.clear();
  // With no https endpoint nothing is requested, and the check fails.
  auto none = run({}, {"http://product.example/api/desktop-updates"});
  EXPECT_EQ(failure(none.outcome), kNoUsableUpdateAnswer);
  EXPECT_TRUE(none.asked.empty());
}

TEST_F(UpdateCheck, TheTimeOutCoversAllEndpointsTogether) {
  // Each request moves the clock 10 s before its answer. Of a 15 s budget, the first request gets
  // 15000 ms and the second the remaining 5000 ms.
  client.before_answer = [this] { now += 10s; };
  auto checked = run({unreachable(), manifest("1.0.15")}, kEndpoints, 15000ms);
  ASSERT_EQ(client.requests.size(), 2u);
  EXPECT_EQ(client.requests[0].time_limit, 15000ms);
  EXPECT_EQ(client.requests[1].time_limit, 5000ms);
  EXPECT_EQ(client.requests[0].max_body_bytes, kMaxManifestBytes);
  EXPECT_EQ(offered_version(checked.outcome), "1.0.15");

  client.requests.clear();
  // With a 10 s budget the first request uses all of it, so the second endpoint is never asked and
  // the check times out.
  auto late = run({unreachable(), manifest("1.0.15")}, kEndpoints, 10000ms);
  EXPECT_EQ(failure(late.outcome), kUpdateCheckTimedOut);
  EXPECT_EQ(late.asked, std::vector<std::string>{kEndpoints[0]});
}

}  // namespace
}  // namespace tevra
