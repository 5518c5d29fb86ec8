/*
 * Maps a path's file extension, compared case-insensitively, to a Content-Type through a fixed
 * table searched linearly.
 */
#include "core/assets/content_type.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace tevra {
namespace {

// What a Vite production bundle holds: documents, modules, style sheets,
// data, images and the fonts of npm font packages.
constexpr std::array<std::pair<std::string_view, std::string_view>, 20> kTypesByExtension{{
    {"html", kHtmlContentType},
    {"js", "text/javascript"},
    {"mjs", "text/javascript"},
    {"css", "text/css"},
    {"json", "application/json"},
    {"map", "application/json"},
    {"webmanifest", "application/manifest+json"},
    {"txt", "text/plain"},
    {"wasm", "application/wasm"},
    {"svg", "image/svg+xml"},
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"gif", "image/gif"},
    {"webp", "image/webp"},
    {"ico", "image/x-icon"},
    {"woff", "font/woff"},
    {"woff2", "font/woff2"},
    {"ttf", "font/ttf"},
    {"otf", "font/otf"},
}};

}  // namespace

std::string_view content_type_for_path(std::string_view path) {
  // With no '/', rfind gives npos and npos + 1 wraps to 0, so the whole path is taken as the name.
  auto name = path.substr(path.rfind('/') + 1);
  auto dot = name.rfind('.');
  // Paths without a dot, such as "/LICENSE", are served as binary.
  if (dot == std::string_view::npos) return "application/octet-stream";
  // Lower-cased so that "/logo.PNG" gives "png" and image/png. A trailing dot leaves an empty
  // extension, which matches nothing and gives application/octet-stream.
  std::string extension(name.substr(dot + 1));
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  auto match = std::find_if(kTypesByExtension.begin(), kTypesByExtension.end(),
                            [&](const auto& entry) { return entry.first == extension; });
  return match == kTypesByExtension.end() ? "application/octet-stream" : match->second;
}

}  // namespace tevra
