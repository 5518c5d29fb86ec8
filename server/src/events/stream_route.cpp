#include "events/stream_route.hpp"

#include <algorithm>
#include <memory>
#include <utility>

#include "common/log.hpp"
#include "common/time.hpp"
#include "events/sse.hpp"
#include "events/stream_tickets.hpp"
#include "events/texts.hpp"
#include "http/api_error.hpp"

namespace tevra::events {

namespace {

using Clock = std::chrono::steady_clock;

// One open stream: its subscription and where it stands. The HTTP library
// calls pump() again and again on the connection's worker thread until it
// returns false (drop the connection) or the stream is marked done.
class OpenStream {
public:
  OpenStream(EventBus& bus, const StreamAccess& access, const http::Session& session,
             StreamTiming timing, std::unique_ptr<StreamSlot> slot)
      : slot_(std::move(slot)),
        bus_(bus),
        is_active_(access.is_active),
        session_(session),
        timing_(timing),
        subscription_(bus.subscribe(session.user_id, session.token_digest)) {}

  ~OpenStream() { bus_.unsubscribe(subscription_); }
  OpenStream(const OpenStream&) = delete;
  OpenStream& operator=(const OpenStream&) = delete;

  // Never throws: an exception here would escape the HTTP library's worker.
  bool pump(httplib::DataSink& sink) noexcept {
    try {
      return pump_or_throw(sink);
    } catch (const std::exception& error) {
      common::log_error("event stream", error.what());
      return false;
    } catch (...) {
      common::log_error("event stream", "unknown exception");
      return false;
    }
  }

private:
  bool pump_or_throw(httplib::DataSink& sink) {
    if (!greeted_) {
      greeted_ = true;
      return send(sink, sse_live_status());
    }
    auto wakeup = subscription_->wait(std::min(next_heartbeat_, token_expiry()));
    switch (wakeup.state) {
      case Subscription::State::shut_down:
      case Subscription::State::overflowed: return false;
      case Subscription::State::token_ended: return end_with_auth_expired(sink);
      case Subscription::State::open: break;
    }
    if (common::unix_now() >= session_.expires_at) return end_with_auth_expired(sink);
    for (const Frame& frame : wakeup.frames) {
      if (!send(sink, *frame)) return false;
    }
    if (Clock::now() >= next_heartbeat_) {
      // The token may have been revoked where no listener saw it (another
      // process, a deleted account): check it before vouching for the stream.
      if (!is_active_(session_.token_digest)) return end_with_auth_expired(sink);
      return send(sink, sse_live_status());
    }
    return true;
  }

  bool send(httplib::DataSink& sink, const std::string& frame) {
    next_heartbeat_ = Clock::now() + timing_.heartbeat_interval;
    return sink.write(frame.data(), frame.size());
  }

  bool end_with_auth_expired(httplib::DataSink& sink) {
    if (!send(sink, sse_auth_expired())) return false;
    sink.done();
    return true;
  }

  Clock::time_point token_expiry() const {
    auto seconds_left = std::max<std::int64_t>(0, session_.expires_at - common::unix_now());
    return Clock::now() + std::chrono::seconds(seconds_left);
  }

  const std::unique_ptr<StreamSlot> slot_;
  EventBus& bus_;
  const std::function<bool(const http::TokenDigest&)> is_active_;
  const http::Session session_;
  const StreamTiming timing_;
  std::shared_ptr<Subscription> subscription_;
  bool greeted_ = false;
  Clock::time_point next_heartbeat_ = Clock::now();
};

void prepare_event_stream(http::RequestContext& context) {
  context.response().status = 200;
  context.response().set_header("Cache-Control", "no-cache");
}

}  // namespace

void add_event_stream_route(http::Router& router, EventBus& bus, StreamAccess access,
                            StreamTiming timing, StreamLimits limits) {
  auto quota = std::make_shared<StreamQuota>(limits);
  auto tickets = std::make_shared<StreamTickets>();
  router.add(http::Method::post, "/events/stream/ticket", {},
             [tickets](http::RequestContext& context) {
               context.reply(201, {{"ticket", tickets->issue(context.session())},
                                   {"expires_in", kTicketLifetime.count()}});
             });
  router.add(http::Method::get, "/events/stream", {.access = http::Access::open},
             [&bus, access = std::move(access), timing, quota,
              tickets](http::RequestContext& context) {
               prepare_event_stream(context);
               auto session = tickets->redeem(context.request().get_param_value("ticket"));
               // The token may have been revoked since the ticket was issued.
               if (session && !access.is_active(session->token_digest)) session.reset();
               if (!session) {
                 // A plain 401 would make the browser's EventSource retry for ever;
                 // this named event makes the client sign out instead.
                 context.response().set_content(sse_auth_expired(), std::string(kEventStreamType));
                 return;
               }
               auto slot = quota->acquire(session->user_id);
               if (auto* refusal = std::get_if<QuotaRefusal>(&slot)) {
                 if (*refusal == QuotaRefusal::account_full) {
                   throw http::ApiError(429, texts::kAccountStreamsFull);
                 }
                 throw http::ApiError(503, texts::kServerStreamsFull);
               }
               auto stream = std::make_shared<OpenStream>(
                   bus, access, *session, timing,
                   std::move(std::get<std::unique_ptr<StreamSlot>>(slot)));
               context.response().set_chunked_content_provider(
                   std::string(kEventStreamType),
                   [stream](std::size_t, httplib::DataSink& sink) { return stream->pump(sink); });
             });
}

}  // namespace tevra::events
