#pragma once
// Reads a request body under a size limit only when a route asks for it, so
// routing and authentication decide before any body is taken in.
//
// A body that is refused or not wanted is still read and thrown away (up to
// a bound) before the answer goes out: the HTTP library closes the
// connection after the answer when the client asked for that, and closing a
// socket with unread data resets it, which can destroy the answer before the
// client reads it.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <httplib.h>

#include "http/form.hpp"

namespace tevra::http {

class BodyReader {
public:
  // reader is null for methods the HTTP library gives no reader (GET, HEAD,
  // OPTIONS); their bodies are never read.
  BodyReader(const httplib::Request& request, httplib::Response& response,
             const httplib::ContentReader* reader, std::size_t limit);

  // The whole body. Throws ApiError 413 when it is over the limit, 415 for
  // multipart form data and 400 when it cannot be read.
  std::string read();

  // The parts of a multipart form body. Throws ApiError 413 when the body is
  // over the limit, 415 when it is not multipart form data and 400 when it
  // cannot be read.
  std::vector<FormPart> read_form();

  // Consumes a body that was not read, if any.
  void discard();

private:
  std::optional<std::size_t> declared_length() const;
  bool declares_body() const;
  std::size_t drain_limit() const;
  // Reads the body, handing at most limit_ bytes to keep (or, for a form,
  // to parts); false when it could not be read to its end within
  // drain_limit().
  bool consume(std::string* kept, std::vector<FormPart>* parts, bool& over_limit);
  void close_connection();

  const httplib::Request& request_;
  httplib::Response& response_;
  const httplib::ContentReader* reader_;
  std::size_t limit_;
  bool consumed_ = false;
};

}  // namespace tevra::http
