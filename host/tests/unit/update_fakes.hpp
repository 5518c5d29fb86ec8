#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/update/https_client.hpp"
#include "core/update/installation.hpp"

namespace tevra::testing {

// Answers each GET from a queue of outcomes (a failure once the queue is
// empty), or holds the answer for the test to give, and records the
// requests.
class FakeHttpsClient : public HttpsClient {
 public:
  void get(const HttpsRequest& request, std::function<void(HttpsOutcome)> done) override {
    requests.push_back(request);
    if (hold_answers) {
      held = std::move(done);
      return;
    }
    if (before_answer) before_answer();
    if (answers.empty()) return done(HttpsFailure{"no answer queued"});
    auto outcome = std::move(answers.front());
    answers.pop_front();
    done(std::move(outcome));
  }

  std::deque<HttpsOutcome> answers;
  std::vector<HttpsRequest> requests;
  std::function<void()> before_answer;  // runs as the request is made, before its answer
  bool hold_answers = false;            // keep the answer channel in `held` instead of answering
  std::function<void(HttpsOutcome)> held;
};

// Records what it was asked to install and answers with `error`.
class FakeInstaller : public PackageInstaller {
 public:
  explicit FakeInstaller(PackageKind package_kind = PackageKind::Portable) : package_kind_(package_kind) {}

  PackageKind kind() const override { return package_kind_; }
  void install(std::shared_ptr<const std::string> package,
               std::function<void(std::optional<std::string>)> done) override {
    installed.push_back(*package);
    done(error);
  }

  std::vector<std::string> installed;
  std::optional<std::string> error;

 private:
  PackageKind package_kind_;
};

}  // namespace tevra::testing
