/*
 * Runs the update check as a chain of asynchronous requests. check_for_update fixes one deadline
 * and starts an EndpointWalk at ask(0). Each request's callback feeds answer(), which either
 * reports judge_response's verdict through done or asks the next endpoint. The walk is held by a
 * shared_ptr that the pending request's callback captures, which keeps it alive between requests.
 */
#include "core/update/update_check.hpp"

#include <memory>
#include <optional>

namespace tevra {
namespace {

constexpr unsigned kNoContent = 204;

bool is_success(unsigned status) { return status >= 200 && status < 300; }

// What one endpoint's response says; nothing when it is not usable.
std::optional<UpdateCheckOutcome> judge_response(const HttpsResponse& response, const UpdateCheckSettings& settings) {
  if (response.status == kNoContent) return NoUpdate{};
  if (!is_success(response.status)) return std::nullopt;
  auto manifest = parse_manifest(response.body);
  if (!manifest) return std::nullopt;
  // A manifest that is not newer ends the walk with no update rather than trying further
  // endpoints. An equal version counts as not newer.
  if (manifest->version <= settings.current_version) return NoUpdate{};
  auto package = select_package(*manifest, settings.platform_keys);
  if (!package || !is_https_url(package->url)) return std::nullopt;
  return UpdateOffer{std::move(*manifest), std::move(*package)};
}

class EndpointWalk : public std::enable_shared_from_this<EndpointWalk> {
 public:
  EndpointWalk(HttpsClient& client, UpdateCheckSettings settings, std::chrono::steady_clock::time_point deadline,
               SteadyClock now, std::function<void(UpdateCheckOutcome)> done)
      : client_(client),
        settings_(std::move(settings)),
        deadline_(deadline),
        now_(std::move(now)),
        done_(std::move(done)) {}

  void ask(std::size_t index) {
    if (index == settings_.endpoints.size()) return done_(UpdateCheckFailure{std::string(kNoUsableUpdateAnswer)});
    // Every request gets only what is left until the one deadline. With a 10 s timeout and a first
    // request that fails after 7 s, the second is asked with 3 s. No request starts once nothing
    // is left.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - now_());
    if (left <= std::chrono::milliseconds::zero()) {
      return done_(UpdateCheckFailure{std::string(kUpdateCheckTimedOut)});
    }
    const auto& endpoint = settings_.endpoints[index];
    // A non-HTTPS endpoint is skipped without any request being made.
    if (!is_https_url(endpoint)) return ask(index + 1);
    client_.get({endpoint, kMaxManifestBytes, left}, [self = shared_from_this(), index](HttpsOutcome outcome) {
      self->answer(index, outcome);
    });
  }

 private:
  void answer(std::size_t index, const HttpsOutcome& outcome) {
    const auto* response = std::get_if<HttpsResponse>(&outcome);
    auto judged = response ? judge_response(*response, settings_) : std::nullopt;
    if (!judged) return ask(index + 1);
    done_(std::move(*judged));
  }

  HttpsClient& client_;
  const UpdateCheckSettings settings_;
  const std::chrono::steady_clock::time_point deadline_;
  const SteadyClock now_;
  const std::function<void(UpdateCheckOutcome)> done_;
};

}  // namespace

void check_for_update(HttpsClient& client, UpdateCheckSettings settings, std::chrono::milliseconds timeout,
                      SteadyClock now, std::function<void(UpdateCheckOutcome)> done) {
  const auto deadline = now() + timeout;
  std::make_shared<EndpointWalk>(client, std::move(settings), deadline, std::move(now), std::move(done))->ask(0);
}

}  // namespace tevra
