/*
 * Builds upload route options (bearer access, form body, size cap) and serves a stored file looked
 * up under the caller's own account, where a missing record and missing bytes give the same 404.
 */
#include "files/file_route.hpp"

#include "files/texts.hpp"
#include "http/api_error.hpp"

namespace tevra::files {

http::RouteOptions upload_route(std::size_t limit) {
  return {.access = http::Access::bearer, .body = http::Body::form, .body_limit = limit};
}

void serve_file(http::RequestContext& context, FileStore& store, std::string_view file_id) {
  const std::string& user_id = context.session().user_id;
  auto file = store.find(user_id, file_id);
  // read is tried only when find returned a record, because file->content_type is used below.
  auto bytes = file ? store.read(user_id, file_id) : std::nullopt;
  if (!bytes) throw http::ApiError(404, texts::kFileNotFound);
  auto& response = context.response();
  response.status = 200;
  // Stored files are shown as they are, never sniffed into something that runs.
  response.set_header("X-Content-Type-Options", "nosniff");
  response.set_content(std::move(*bytes), file->content_type);
}

}  // namespace tevra::files
