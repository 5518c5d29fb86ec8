#pragma once

#include <string_view>

namespace tevra {

inline constexpr std::string_view kHtmlContentType = "text/html";

// The content type served for a path, from its file extension
// (application/octet-stream when the extension is not known).
std::string_view content_type_for_path(std::string_view path);

}  // namespace tevra
