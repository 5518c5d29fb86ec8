#pragma once
// Reads a request body under a size limit only when a route asks for it, so
// routing and authentication decide before any body is taken in.
//
// A small body that is not wanted is read and thrown away, so the connection
// can carry the next request; a large one is never read before the answer:
// the answer closes the connection, and the server drops what the client
// still sends after it (see GuardedServer).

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
  // Reads the body, handing it to kept (or, for a form, to parts); false
  // when it could not be read to its end within limit_.
  bool consume(std::string* kept, std::vector<FormPart>* parts, bool& over_limit);
  void close_connection();

  const httplib::Request& request_;
  httplib::Response& response_;
  const httplib::ContentReader* reader_;
  std::size_t limit_;
  bool consumed_ = false;
};

}  // namespace tevra::http
