#pragma once
// The text of a source, page by page: what the formats a track accepts
// (PDF, plain text, Markdown, web pages) hold for lessons to quote.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tevra::study {

enum class SourceFormat { pdf, text, markdown, html };

// "pdf", "text", "markdown", "html".
std::string_view format_name(SourceFormat format);
std::optional<SourceFormat> parse_format(std::string_view name);
// The content type a stored file of the format is served with.
std::string_view format_content_type(SourceFormat format);

// What an upload is, from its file name and declared type, checked against
// its bytes; otherwise the refusal for the user (415).
std::variant<SourceFormat, std::string_view> upload_format(std::string_view file_name,
                                                           std::string_view content_type,
                                                           std::string_view bytes);

// The format of a fetched body from its Content-Type and first bytes;
// nothing for content a track cannot use.
std::optional<SourceFormat> fetched_format(std::string_view content_type, std::string_view body);

struct SourcePages {
  std::vector<std::string> pages;  // one text per page; one in all when not paged
  bool paged = false;              // true when pages are a document's real pages
  std::string title;               // a title found in the content (a web page's), or ""
};

// Throws operations::WorkFailed when a PDF is damaged or locked by a password.
SourcePages extract_pages(SourceFormat format, std::string_view bytes);

// True when the bytes are UTF-8 text: valid sequences and no NUL byte.
bool is_utf8_text(std::string_view bytes);

}  // namespace tevra::study
