#include "http/body_reader.hpp"

#include <charconv>
#include <stdexcept>

#include "http/api_error.hpp"
#include "http/texts.hpp"

namespace tevra::http {

namespace {

// An unwanted body up to this size is read and dropped, which keeps the
// connection open for the next request; a larger one ends the connection.
constexpr std::size_t kDrainInPlace = 64 * 1024;

}  // namespace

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

bool BodyReader::declares_body() const {
  return request_.has_header("Transfer-Encoding") || declared_length().value_or(0) > 0;
}

void BodyReader::close_connection() { response_.set_header("Connection", "close"); }

bool BodyReader::consume(std::string* kept, std::vector<FormPart>* parts, bool& over_limit) {
  consumed_ = true;
  // A body over the limit is refused without reading it: the answer ends
  // the connection.
  over_limit = declared_length().value_or(0) > limit_;
  if (over_limit) {
    close_connection();
    return false;
  }
  std::size_t received = 0;
  auto receive = [&](const char* data, std::size_t size) {
    received += size;
    if (received > limit_) {
      over_limit = true;
      return false;
    }
    if (kept != nullptr) kept->append(data, size);
    if (parts != nullptr && !parts->empty()) parts->back().content.append(data, size);
    return true;
  };
  // Multipart bodies go through the library's own parser, which announces
  // each part's headers before its content.
  auto part_header = [parts](const httplib::MultipartFormData& header) {
    if (parts != nullptr) parts->push_back({header.name, header.filename, header.content_type, {}});
    return true;
  };
  bool complete = request_.is_multipart_form_data() ? (*reader_)(part_header, receive)
                                                    : (*reader_)(receive);
  if (!complete) close_connection();
  return complete;
}

std::string BodyReader::read() {
  if (reader_ == nullptr) throw std::logic_error("this method carries no body to read");
  if (request_.is_multipart_form_data()) {
    bool over_limit = false;
    consume(nullptr, nullptr, over_limit);
    throw ApiError(over_limit ? 413 : 415,
                   over_limit ? texts::kBodyTooLarge : texts::kUnsupportedBody);
  }
  std::string body;
  bool over_limit = false;
  bool complete = consume(&body, nullptr, over_limit);
  if (over_limit) throw ApiError(413, texts::kBodyTooLarge);
  if (!complete) throw ApiError(400, texts::kUnreadableBody);
  return body;
}

std::vector<FormPart> BodyReader::read_form() {
  if (reader_ == nullptr) throw std::logic_error("this method carries no body to read");
  bool over_limit = false;
  if (!request_.is_multipart_form_data()) {
    consume(nullptr, nullptr, over_limit);
    throw ApiError(over_limit ? 413 : 415, over_limit ? texts::kBodyTooLarge : texts::kNotAForm);
  }
  std::vector<FormPart> parts;
  bool complete = consume(nullptr, &parts, over_limit);
  if (over_limit) throw ApiError(413, texts::kBodyTooLarge);
  if (!complete) throw ApiError(400, texts::kUnreadableBody);
  return parts;
}

void BodyReader::discard() {
  if (consumed_) return;
  consumed_ = true;
  // The library leaves bodies of GET and OPTIONS unread on the socket; a
  // large unwanted body is not read before the answer either. The connection
  // ends with the answer and drops what the client still sends.
  if (reader_ == nullptr || request_.has_header("Transfer-Encoding") ||
      declared_length().value_or(0) > kDrainInPlace) {
    if (declares_body()) close_connection();
    return;
  }
  bool over_limit = false;
  consume(nullptr, nullptr, over_limit);
}

}  // namespace tevra::http
