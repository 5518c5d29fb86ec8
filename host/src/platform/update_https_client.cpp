/*
 * Performs HTTPS GET requests with libsoup, asynchronously, one self-owning Transfer per request.
 * get() creates a Transfer on the heap and sends it. send checks the address and starts the
 * message with libsoup's own redirects turned off. received either follows a redirect by calling
 * send again or checks the declared length and starts reading. on_read appends chunks until an
 * empty one ends the body. Every path ends in finish, errors going through fail first, which stops
 * the timer, hands the outcome to the callback and deletes the Transfer.
 */
#include "platform/update_https_client.hpp"

#include <gio/gio.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "tevra_deployment.hpp"

namespace tevra {
namespace {

// Without a byte for this long the request fails, whatever its time limit.
constexpr guint kInactivityTimeoutS = 30;
// Counts followed redirects: with 5, the sixth redirect response fails the request.
constexpr int kMaxRedirects = 5;
// The most bytes asked for in one read; a chunk may arrive smaller.
constexpr gsize kReadChunkBytes = 64 * 1024;

bool is_redirect(guint status) {
  return status == SOUP_STATUS_MOVED_PERMANENTLY || status == SOUP_STATUS_FOUND ||
         status == SOUP_STATUS_SEE_OTHER || status == SOUP_STATUS_TEMPORARY_REDIRECT ||
         status == SOUP_STATUS_PERMANENT_REDIRECT;
}

// One request from the first address to the end of its body. It owns
// itself: finish() answers and deletes it.
class Transfer {
 public:
  Transfer(SoupSession* session, const HttpsRequest& request, std::function<void(HttpsOutcome)> done)
      : session_(retain(session)),
        cancellable_(adopt(g_cancellable_new())),
        max_body_bytes_(request.max_body_bytes),
        done_(std::move(done)) {
    if (request.time_limit) {
      const auto ms = request.time_limit->count();
      // g_timeout_add takes guint milliseconds, so a longer limit is clamped to G_MAXUINT instead
      // of wrapping.
      timer_ = g_timeout_add(ms > G_MAXUINT ? G_MAXUINT : static_cast<guint>(ms), on_time_up, this);
    }
  }

  void send(const std::string& url) {
    // fail() deletes this Transfer, so each failure returns at once and nothing touches a member
    // afterwards.
    if (!is_https_url(url)) return fail("refused a non-HTTPS address: " + url);
    // When following a redirect, assigning message_ drops the previous message.
    message_ = adopt(soup_message_new(SOUP_METHOD_GET, url.c_str()));
    if (!message_) return fail("not a valid address: " + url);
    soup_message_add_flags(message_.get(), SOUP_MESSAGE_NO_REDIRECT);
    soup_session_send_async(session_.get(), message_.get(), G_PRIORITY_DEFAULT, cancellable_.get(), on_sent, this);
  }

 private:
  static gboolean on_time_up(gpointer data) {
    auto* self = static_cast<Transfer*>(data);
    // Returning G_SOURCE_REMOVE removes the source, so timer_ is cleared to keep finish from
    // removing it a second time.
    self->timer_ = 0;
    self->timed_out_ = true;
    // Cancelling makes the pending send or read complete with an error, and timed_out_ makes
    // describe report it as "timed out".
    g_cancellable_cancel(self->cancellable_.get());
    return G_SOURCE_REMOVE;
  }

  static void on_sent(GObject*, GAsyncResult* result, gpointer data) {
    auto* self = static_cast<Transfer*>(data);
    GError* raw_error = nullptr;
    auto stream = adopt(soup_session_send_finish(self->session_.get(), result, &raw_error));
    GErrorPtr error(raw_error);
    // Only a failure to get a response yields no stream; any HTTP status, error statuses included,
    // reaches received with its body stream.
    if (!stream) return self->fail(self->describe(error.get()));
    self->received(std::move(stream));
  }

  void received(GObjectPtr<GInputStream> stream) {
    const guint status = soup_message_get_status(message_.get());
    auto* headers = soup_message_get_response_headers(message_.get());
    if (is_redirect(status)) {
      const char* location = soup_message_headers_get_one(headers, "Location");
      // Both a missing Location and a sixth redirect fail here; the pre-increment counts this
      // redirect before comparing.
      if (!location || ++redirects_ > kMaxRedirects) return fail("too many or broken redirects");
      GError* raw_error = nullptr;
      GUri* target = g_uri_parse_relative(soup_message_get_uri(message_.get()), location, G_URI_FLAGS_NONE, &raw_error);
      GErrorPtr error(raw_error);
      if (!target) return fail("redirect to an invalid address");
      GCharPtr next(g_uri_to_string(target));
      g_uri_unref(target);
      // Going through send re-checks every redirect target, so a redirect to a non-HTTPS address
      // is refused like a first address.
      return send(next.get());
    }
    // Only a declared Content-Length can be checked up front; other bodies are bounded as they
    // arrive in on_read.
    if (soup_message_headers_get_encoding(headers) == SOUP_ENCODING_CONTENT_LENGTH &&
        static_cast<std::size_t>(soup_message_headers_get_content_length(headers)) > max_body_bytes_) {
      return fail("the body is larger than allowed");
    }
    status_ = status;
    // The stream is kept in a member so that reads can continue after received returns.
    stream_ = std::move(stream);
    read_more();
  }

  void read_more() {
    g_input_stream_read_bytes_async(stream_.get(), kReadChunkBytes, G_PRIORITY_DEFAULT, cancellable_.get(), on_read,
                                    this);
  }

  static void on_read(GObject*, GAsyncResult* result, gpointer data) {
    auto* self = static_cast<Transfer*>(data);
    GError* raw_error = nullptr;
    GBytes* chunk = g_input_stream_read_bytes_finish(self->stream_.get(), result, &raw_error);
    GErrorPtr error(raw_error);
    if (!chunk) return self->fail(self->describe(error.get()));
    gsize size = 0;
    const auto* bytes = static_cast<const char*>(g_bytes_get_data(chunk, &size));
    // An empty chunk marks the end of the stream, and the collected body is moved into the
    // response.
    if (size == 0) {
      g_bytes_unref(chunk);
      return self->finish(HttpsResponse{self->status_, std::move(self->body_)});
    }
    // The check runs before appending, so body_ never exceeds the limit. With a limit of 100, 90
    // bytes held and a 20-byte chunk, the request fails.
    if (self->body_.size() + size > self->max_body_bytes_) {
      g_bytes_unref(chunk);
      return self->fail("the body is larger than allowed");
    }
    self->body_.append(bytes, size);
    g_bytes_unref(chunk);
    self->read_more();
  }

  std::string describe(const GError* error) const {
    if (timed_out_) return "timed out";
    return error ? error->message : "unknown error";
  }

  void fail(const std::string& reason) {
    g_debug("Update request failed: %s", reason.c_str());
    finish(HttpsFailure{reason});
  }

  void finish(HttpsOutcome outcome) {
    // Ownership is taken first, so the Transfer is deleted when finish returns, after done_ has
    // run. Removing a live timer keeps on_time_up from firing on a deleted object.
    std::unique_ptr<Transfer> self(this);
    if (timer_) g_source_remove(timer_);
    done_(std::move(outcome));
  }

  GObjectPtr<SoupSession> session_;
  GObjectPtr<GCancellable> cancellable_;
  GObjectPtr<SoupMessage> message_;
  GObjectPtr<GInputStream> stream_;
  const std::size_t max_body_bytes_;
  std::function<void(HttpsOutcome)> done_;
  std::string body_;
  guint status_ = 0;
  // Id of the time-limit source, or 0 when there is none or it has already fired.
  guint timer_ = 0;
  int redirects_ = 0;
  bool timed_out_ = false;
};

}  // namespace

SoupHttpsClient::SoupHttpsClient(const std::optional<std::filesystem::path>& ca_file) {
  const std::string user_agent = std::string(deployment::kProductName) + "/" + std::string(deployment::kVersion);
  // libsoup's "timeout" property is the inactivity limit in seconds. The user agent reads product
  // name "/" version.
  session_ = adopt(soup_session_new_with_options("user-agent", user_agent.c_str(), "timeout", kInactivityTimeoutS,
                                                 nullptr));
  if (ca_file) {
    GError* raw_error = nullptr;
    auto database = adopt(g_tls_file_database_new(ca_file->c_str(), &raw_error));
    GErrorPtr error(raw_error);
    if (!database) throw std::runtime_error("cannot read the certificate authorities: " + ca_file->string());
    // This replaces the system database, so only the authorities in the file are trusted. The
    // GError detail of a read failure is dropped.
    soup_session_set_tls_database(session_.get(), database.get());
  }
}

// The plain new is balanced by the self-deletion in Transfer::finish.
void SoupHttpsClient::get(const HttpsRequest& request, std::function<void(HttpsOutcome)> done) {
  (new Transfer(session_.get(), request, std::move(done)))->send(request.url);
}

}  // namespace tevra
