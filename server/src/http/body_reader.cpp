#include "http/body_reader.hpp"

#include <charconv>
#include <stdexcept>

#include "http/api_error.hpp"
#include "http/texts.hpp"

namespace tevra::http {

BodyReader::BodyReader(const httplib::Request& request, httplib::Response& response,
                       const httplib::ContentReader* reader, std::size_t limit)
    : request_(request), response_(response), reader_(reader), limit_(limit) {}

std::optional<std::size_t> BodyReader::declared_length() const {
  if (!request_.has_header("Content-Length")) return std::nullopt;
  std::string text = request_.get_header_value("Content-Length");
  std::size_t length = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return length;
}

bool BodyReader::receive(const httplib::ContentReceiver& receiver) {
  consumed_ = true;
  return (*reader_)(receiver);
}

void BodyReader::close_connection() { response_.set_header("Connection", "close"); }

bool BodyReader::declares_body() const {
  return request_.has_header("Transfer-Encoding") || declared_length().value_or(0) > 0;
}

std::string BodyReader::read() {
  if (reader_ == nullptr) throw std::logic_error("this method carries no body to read");
  if (request_.is_multipart_form_data()) {
    consumed_ = true;
    close_connection();
    throw ApiError(415, texts::kUnsupportedBody);
  }
  if (auto length = declared_length(); length && *length > limit_) {
    consumed_ = true;  // too large to drain: the connection goes instead
    close_connection();
    throw ApiError(413, texts::kBodyTooLarge);
  }
  std::string body;
  bool too_large = false;
  bool complete = receive([&](const char* data, std::size_t size) {
    if (body.size() + size > limit_) {
      too_large = true;
      return false;
    }
    body.append(data, size);
    return true;
  });
  if (too_large) {
    close_connection();
    throw ApiError(413, texts::kBodyTooLarge);
  }
  if (!complete) {
    close_connection();
    throw ApiError(400, texts::kUnreadableBody);
  }
  return body;
}

void BodyReader::discard() {
  if (consumed_) return;
  consumed_ = true;
  if (reader_ == nullptr) {
    // The library leaves bodies of GET and OPTIONS unread on the socket.
    if (declares_body()) close_connection();
    return;
  }
  if (auto length = declared_length();
      (length && *length > limit_) || request_.is_multipart_form_data()) {
    close_connection();
    return;
  }
  std::size_t received = 0;
  bool complete = receive([&](const char*, std::size_t size) {
    received += size;
    return received <= limit_;
  });
  if (!complete) close_connection();
}

}  // namespace tevra::http
