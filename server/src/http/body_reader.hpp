#pragma once
// Reads a request body under a size limit only when a route asks for it, so
// authentication and routing decide before any body is taken in. A body
// nobody asked for is read and thrown away (when small enough) so the
// connection can carry the next request; otherwise the connection is closed.

#include <cstddef>
#include <optional>
#include <string>

#include <httplib.h>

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

  // Consumes a body that was not read, if any.
  void discard();

private:
  std::optional<std::size_t> declared_length() const;
  bool declares_body() const;
  bool receive(const httplib::ContentReceiver& receiver);
  void close_connection();

  const httplib::Request& request_;
  httplib::Response& response_;
  const httplib::ContentReader* reader_;
  std::size_t limit_;
  bool consumed_ = false;
};

}  // namespace tevra::http
