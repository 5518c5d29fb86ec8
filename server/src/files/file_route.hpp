#pragma once
// Route helpers for stored files: the size limit an upload route declares
// (so the router refuses a larger body with 413 before reading it), and
// serving a stored file to its owner only.

#include <cstddef>
#include <string_view>

#include "files/file_store.hpp"
#include "http/router.hpp"

namespace tevra::files {

// The largest upload any route accepts.
inline constexpr std::size_t kMaxUploadBytes = 32 * 1024 * 1024;

// Options for a bearer route that takes one multipart upload of at most
// limit bytes.
http::RouteOptions upload_route(std::size_t limit = kMaxUploadBytes);

// Answers the file with its content type when it belongs to the caller;
// 404 otherwise (another account's file is not told apart from a missing
// one).
void serve_file(http::RequestContext& context, FileStore& store, std::string_view file_id);

}  // namespace tevra::files
