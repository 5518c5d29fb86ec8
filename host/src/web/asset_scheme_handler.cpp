/*
 * Answers WebKit requests for the app's custom scheme in process, using an AssetResponder.
 * register_on installs the static on_request trampoline with this object as user data. It also
 * registers the scheme as secure and CORS-enabled with the context's security manager. Each
 * request is first checked against the app origin. Its path, with query and fragment, goes to the
 * responder, and the returned body, content type and extra headers become a 200 response. Requests
 * off the origin, or whose asset throws while being produced, finish with a GIO error instead.
 */
#include "web/asset_scheme_handler.hpp"

#include <libsoup/soup.h>

#include <exception>
#include <string>
#include <string_view>

#include "core/config/origin.hpp"
#include "platform/gobject_ptr.hpp"
#include "tevra_deployment.hpp"

namespace tevra {
namespace {

// The request's path with its query and fragment: everything after the
// authority.
std::string_view path_of(std::string_view uri) {
  auto authority = uri.find("://");
  auto path = uri.find_first_of("/?#", authority == std::string_view::npos ? 0 : authority + 3);
  return path == std::string_view::npos ? std::string_view("/") : uri.substr(path);
}

// Finishes the request with a G_IO_ERROR of the given code; the GErrorPtr frees the error when
// this function returns.
void fail(WebKitURISchemeRequest* request, GIOErrorEnum code, const char* message) {
  GErrorPtr error(g_error_new_literal(G_IO_ERROR, code, message));
  webkit_uri_scheme_request_finish_error(request, error.get());
}

// A stream over the body that owns it, so the bytes are not copied again.
GObjectPtr<GInputStream> stream_over(std::string body) {
  // The string is moved to the heap so its buffer stays put; the GBytes deletes it through the
  // lambda when its last reference goes.
  auto* owned = new std::string(std::move(body));
  GBytes* bytes = g_bytes_new_with_free_func(owned->data(), owned->size(),
                                             [](gpointer text) { delete static_cast<std::string*>(text); }, owned);
  auto stream = adopt(g_memory_input_stream_new_from_bytes(bytes));
  // Drops this function's reference; the memory stream holds its own on the bytes.
  g_bytes_unref(bytes);
  return stream;
}

}  // namespace

AssetSchemeHandler::AssetSchemeHandler(const AssetResponder& responder) : responder_(responder) {}

void AssetSchemeHandler::register_on(WebKitWebContext* context) {
  const std::string scheme(deployment::kScheme);
  // The handler is passed as user data with no destroy notify, so it must stay alive as long as
  // the context can call on_request.
  webkit_web_context_register_uri_scheme(context, scheme.c_str(), on_request, this, nullptr);
  auto* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
}

void AssetSchemeHandler::on_request(WebKitURISchemeRequest* request, gpointer self) {
  static_cast<const AssetSchemeHandler*>(self)->serve(request);
}

void AssetSchemeHandler::serve(WebKitURISchemeRequest* request) const {
  std::string_view uri = webkit_uri_scheme_request_get_uri(request);
  // Requests that are not on the app origin get a not-found error and never reach the responder.
  if (!is_app_origin_url(uri)) return fail(request, G_IO_ERROR_NOT_FOUND, "Not found");

  AssetResponse asset;
  try {
    // Any std::exception from the responder is logged with the URI, and the page only sees a
    // generic failure.
    asset = responder_.respond(path_of(uri));
  } catch (const std::exception& error) {
    g_warning("Could not serve %s: %s", std::string(uri).c_str(), error.what());
    return fail(request, G_IO_ERROR_FAILED, "Could not read the asset");
  }

  // The length is taken before the body is moved into the stream, after which asset.body is no
  // longer used.
  const auto length = static_cast<gint64>(asset.body.size());
  auto stream = stream_over(std::move(asset.body));
  auto response = adopt(webkit_uri_scheme_response_new(stream.get(), length));
  webkit_uri_scheme_response_set_status(response.get(), SOUP_STATUS_OK, nullptr);
  webkit_uri_scheme_response_set_content_type(response.get(), asset.content_type.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  // Content-Type is set first, so a header of the same name in asset.headers, applied afterwards
  // with replace, takes its place.
  soup_message_headers_replace(headers, "Content-Type", asset.content_type.c_str());
  for (const auto& [name, value] : asset.headers) soup_message_headers_replace(headers, name.c_str(), value.c_str());
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

}  // namespace tevra
