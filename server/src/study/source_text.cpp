/*
 * Turns source bytes into page text by format, and decides the format of uploads and fetched
 * responses. upload_format and fetched_format look at names, media types and content (a PDF
 * header, strict UTF-8) to pick a SourceFormat. extract_pages then dispatches by format: poppler
 * for PDFs, a line-by-line stripper for Markdown, a tag scanner with entity decoding for HTML, or
 * plain text with a leading byte order mark removed. A PDF gives one entry per page; the other
 * formats give one entry holding the whole text. PDF failures are thrown as WorkFailed, with a
 * code that indexing maps to a user action.
 */
#include "study/source_text.hpp"

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>

#include "common/text.hpp"
#include "operations/runner.hpp"
#include "study/texts.hpp"
#include "study/text_analysis.hpp"

namespace tevra::study {

namespace {

// Both format_name and parse_format read this table, so a listed format's name always parses back
// to the same format.
constexpr std::array<std::pair<SourceFormat, std::string_view>, 4> kFormatNames{{
    {SourceFormat::pdf, "pdf"},
    {SourceFormat::text, "text"},
    {SourceFormat::markdown, "markdown"},
    {SourceFormat::html, "html"},
}};

// A PDF header may follow a little leading junk; readers look this far.
constexpr std::size_t kPdfHeaderWindow = 1024;

bool ends_with(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool starts_with(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The media type without parameters, lower-cased.
std::string media_type(std::string_view content_type) {
  // E.g. "Text/HTML; charset=utf-8" gives "text/html". Without a ';', find gives npos and the
  // whole value is used.
  auto end = content_type.find(';');
  return common::ascii_lower(common::trim(content_type.substr(0, end)));
}

bool has_pdf_header(std::string_view bytes) {
  // The marker may sit anywhere within the first kPdfHeaderWindow bytes, not only at offset 0.
  return bytes.substr(0, kPdfHeaderWindow).find("%PDF-") != std::string_view::npos;
}

std::string without_bom(std::string_view text) {
  // Only a leading UTF-8 byte order mark is removed; one found further in stays.
  if (starts_with(text, "\xEF\xBB\xBF")) text.remove_prefix(3);
  return std::string(text);
}

void silence_poppler() {
  // A no-op debug and error handler is installed once per process, by whichever thread gets here
  // first.
  static std::once_flag once;
  std::call_once(once, [] {
    poppler::set_debug_error_function([](const std::string&, void*) {}, nullptr);
  });
}

SourcePages pdf_pages(std::string_view bytes) {
  silence_poppler();
  // poppler reads the bytes in place: they outlive the document here.
  std::unique_ptr<poppler::document> document(
      poppler::document::load_from_raw_data(bytes.data(), static_cast<int>(bytes.size())));
  // A null document means poppler could not parse the bytes; a locked one needs a password.
  if (!document) {
    throw operations::WorkFailed("pdf_damaged", std::string(texts::kPdfDamaged));
  }
  if (document->is_locked()) {
    throw operations::WorkFailed("pdf_locked", std::string(texts::kPdfLocked));
  }
  int count = document->pages();
  // A file cut short can still open, with no page left to read.
  if (count <= 0) {
    throw operations::WorkFailed("pdf_damaged", std::string(texts::kPdfDamaged));
  }
  SourcePages result{.pages = {}, .paged = true, .title = ""};
  for (int index = 0; index < count; ++index) {
    std::unique_ptr<poppler::page> page(document->create_page(index));
    // A page poppler cannot create still gets an empty entry, so each entry's index plus one stays
    // its page number.
    if (!page) {
      result.pages.emplace_back();
      continue;
    }
    // to_utf8 gives a byte array, whose bytes are copied into the page string.
    auto utf8 = page->text().to_utf8();
    result.pages.emplace_back(utf8.begin(), utf8.end());
  }
  return result;
}

// Markdown reduced to its words: heading marks, emphasis, fences and link
// targets go; link and image texts stay. Maths is kept as it is written, so
// the lessons quote formulas the app can typeset.
std::string markdown_text(std::string_view markdown) {
  std::string out;
  // masked_maths is indexed below by the same byte offsets as markdown, so maths bytes are
  // recognised wherever they sit.
  std::string maths = masked_maths(markdown);
  std::size_t start = 0;
  // The <= runs the loop once more at the very end, so a final line without a newline is read. A
  // text ending in a newline adds one empty line.
  while (start <= markdown.size()) {
    auto end = markdown.find('\n', start);
    if (end == std::string_view::npos) end = markdown.size();
    std::string_view line = markdown.substr(start, end - start);
    start = end + 1;
    std::string_view trimmed = common::trim(line);
    // Fence lines themselves are dropped, but the lines between fences are kept and cleaned like
    // any other.
    if (starts_with(trimmed, "```") || starts_with(trimmed, "~~~")) continue;
    // E.g. "## Title" loses both marks and then, after the trim below, its space, giving "Title".
    // Stripping stops at the first other character, such as a space.
    while (!trimmed.empty() && (trimmed.front() == '#' || trimmed.front() == '>')) {
      trimmed.remove_prefix(1);
    }
    trimmed = common::trim(trimmed);
    // trimmed views into markdown, so its pointer distance from markdown's start gives the offset
    // into maths.
    auto offset = static_cast<std::size_t>(trimmed.data() - markdown.data());
    for (std::size_t i = 0; i < trimmed.size(); ++i) {
      char c = trimmed[i];
      if (maths[offset + i] == kMathsByte) {
        out.push_back(c);
        continue;
      }
      char next = i + 1 < trimmed.size() ? trimmed[i + 1] : '\0';
      char previous = i > 0 ? trimmed[i - 1] : '\0';
      // '*' and '`' always go, as do '[' and the '!' of an image, so "![alt](x)" keeps only alt.
      if ((c == '!' && next == '[') || c == '[' || c == '*' || c == '`') continue;
      // A single underscore, as in snake_case, stays; one next to another, as in __bold__, goes.
      if (c == '_' && (next == '_' || previous == '_')) continue;
      // "](" jumps to the closing parenthesis, dropping the link target; with no ')', the rest of
      // the line is dropped. A lone ']' is just removed.
      if (c == ']') {
        if (next == '(') {
          auto close = trimmed.find(')', i);
          i = close == std::string_view::npos ? trimmed.size() : close;
        }
        continue;
      }
      out.push_back(c);
    }
    out.push_back('\n');
  }
  return out;
}

std::string decode_entity(std::string_view entity) {
  // The markup characters and the accented letters Portuguese pages name.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 30> kNamed{{
      {"amp", "&"},     {"lt", "<"},      {"gt", ">"},      {"quot", "\""},  {"apos", "'"},
      {"nbsp", " "},    {"aacute", "á"},  {"eacute", "é"},  {"iacute", "í"},  {"oacute", "ó"},
      {"uacute", "ú"},  {"agrave", "à"},  {"acirc", "â"},   {"ecirc", "ê"},   {"ocirc", "ô"},
      {"atilde", "ã"},  {"otilde", "õ"},  {"ccedil", "ç"},  {"uuml", "ü"},    {"Aacute", "Á"},
      {"Eacute", "É"},  {"Iacute", "Í"},  {"Oacute", "Ó"},  {"Uacute", "Ú"},  {"Agrave", "À"},
      {"Acirc", "Â"},   {"Ecirc", "Ê"},   {"Ocirc", "Ô"},   {"Atilde", "Ã"},  {"Ccedil", "Ç"}}};
  for (const auto& [name, text] : kNamed) {
    if (entity == name) return std::string(text);
  }
  // "#x41" is read as hex 0x41 and "#233" as decimal. stoul throws when no number follows, and
  // that returns empty.
  if (starts_with(entity, "#")) {
    unsigned long code = 0;
    try {
      code = starts_with(entity, "#x") || starts_with(entity, "#X")
                 ? std::stoul(std::string(entity.substr(2)), nullptr, 16)
                 : std::stoul(std::string(entity.substr(1)));
    } catch (const std::exception&) {
      return {};
    }
    // Zero, surrogates and values past U+10FFFF decode to empty, which leaves the entity text as
    // written.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
    std::string utf8;
    // Bytes are built by range as in UTF-8. E.g. 233 (0xE9) is below 0x800, so it takes two bytes:
    // 0xC0|(233>>6) = 0xC3 and 0x80|0x29 = 0xA9.
    if (code < 0x80) {
      utf8.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      utf8.push_back(static_cast<char>(0xC0 | (code >> 6)));
      utf8.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
      utf8.push_back(static_cast<char>(0xE0 | (code >> 12)));
      utf8.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      utf8.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      utf8.push_back(static_cast<char>(0xF0 | (code >> 18)));
      utf8.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
      utf8.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      utf8.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
    return utf8;
  }
  return {};
}

std::string decode_entities(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      auto end = text.find(';', i);
      // The name between '&' and ';' may be up to 9 bytes. A longer, unknown or undecodable entity
      // keeps its '&', and scanning goes on at the next byte.
      if (end != std::string_view::npos && end - i <= 10) {
        std::string decoded = decode_entity(text.substr(i + 1, end - i - 1));
        if (!decoded.empty()) {
          out += decoded;
          i = end;
          continue;
        }
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

// A web page's visible text: scripts, styles and tags go; block tags end a
// paragraph.
SourcePages html_pages(std::string_view html) {
  static constexpr std::array<std::string_view, 6> kSkipped{"script", "style", "noscript",
                                                            "template", "svg", "head"};
  static constexpr std::array<std::string_view, 14> kBlocks{
      "p", "br", "div", "li", "h1", "h2", "h3", "h4", "h5", "h6", "tr", "section", "article",
      "pre"};
  // ASCII lowering keeps every byte in place, so positions found in lower index html too. Names
  // are matched lower-cased, while text is taken from html.
  std::string lower = common::ascii_lower(html);
  SourcePages result;
  if (auto open = lower.find("<title"); open != std::string::npos) {
    auto start = lower.find('>', open);
    auto close = lower.find("</title", open);
    // The title is taken only when a '>' and a closing title tag both follow the opening, in that
    // order; it is then entity-decoded and trimmed.
    if (start != std::string::npos && close != std::string::npos && start < close) {
      result.title = std::string(common::trim(decode_entities(html.substr(start + 1, close - start - 1))));
    }
  }
  std::string text;
  std::size_t i = 0;
  while (i < html.size()) {
    if (html[i] != '<') {
      auto next = html.find('<', i);
      if (next == std::string_view::npos) next = html.size();
      text += decode_entities(html.substr(i, next - i));
      i = next;
      continue;
    }
    auto end = html.find('>', i);
    // A '<' with no '>' after it ends the scan, and the text gathered before it is kept.
    if (end == std::string_view::npos) break;
    std::string_view tag = std::string_view(lower).substr(i + 1, end - i - 1);
    bool closing = starts_with(tag, "/");
    if (closing) tag.remove_prefix(1);
    // The name ends at whitespace or '/', so "<br/>" gives br and "<p class=x>" gives p.
    auto name_end = tag.find_first_of(" \t\r\n/");
    std::string_view name = tag.substr(0, name_end);
    i = end + 1;
    if (!closing) {
      bool skipped = false;
      for (auto skip : kSkipped) {
        if (name == skip) {
          // The scan jumps to the '<' of the matching closing tag, which the next round reads as a
          // closing tag. With no closing tag, the rest of the page is skipped. E.g.
          // "a<script>x</script>b" gives "ab".
          auto close = lower.find("</" + std::string(skip), i);
          i = close == std::string::npos ? html.size() : close;
          skipped = true;
          break;
        }
      }
      if (skipped) continue;
    }
    // Opening and closing block tags both add a blank line, so paragraphs stay apart whichever tag
    // marks them.
    for (auto block : kBlocks) {
      if (name == block) {
        text += "\n\n";
        break;
      }
    }
  }
  // The whole page becomes a single entry.
  result.pages.push_back(std::move(text));
  return result;
}

}  // namespace

std::string_view format_name(SourceFormat format) {
  for (const auto& [value, name] : kFormatNames) {
    if (value == format) return name;
  }
  // A value not in the table is named text.
  return "text";
}

std::optional<SourceFormat> parse_format(std::string_view name) {
  for (const auto& [value, text] : kFormatNames) {
    if (text == name) return value;
  }
  return std::nullopt;
}

std::string_view format_content_type(SourceFormat format) {
  switch (format) {
    case SourceFormat::pdf:
      return "application/pdf";
    case SourceFormat::markdown:
      return "text/markdown; charset=utf-8";
    case SourceFormat::html:
      return "text/html; charset=utf-8";
    case SourceFormat::text:
      break;
  }
  // The text case falls through to here as well.
  return "text/plain; charset=utf-8";
}

bool is_utf8_text(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    auto c = static_cast<unsigned char>(bytes[i]);
    // A NUL byte rejects the content as text even though it is valid UTF-8.
    if (c == 0) return false;
    std::size_t extra = 0;
    std::uint32_t code = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      code = c & 0x07;
    } else {
      return false;
    }
    // The last continuation byte sits at i+extra, which must be inside bytes.
    if (i + extra >= bytes.size()) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms are rejected by the smallest code each length may carry: C0 80 decodes to 0,
    // which is below 0x80, so it fails.
    static constexpr std::uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    i += extra + 1;
  }
  return true;
}

std::variant<SourceFormat, std::string_view> upload_format(std::string_view file_name,
                                                           std::string_view content_type,
                                                           std::string_view bytes) {
  std::string name = common::ascii_lower(file_name);
  std::string type = media_type(content_type);
  std::optional<SourceFormat> format;
  // Name and type are tried in this order, and either hint selects a branch. E.g. "notes.txt" sent
  // as application/pdf is taken as PDF and then needs the header.
  if (ends_with(name, ".pdf") || type == "application/pdf") {
    format = SourceFormat::pdf;
  } else if (ends_with(name, ".md") || ends_with(name, ".markdown") || type == "text/markdown") {
    format = SourceFormat::markdown;
  } else if (ends_with(name, ".txt") || type == "text/plain") {
    format = SourceFormat::text;
  }
  // The refusal is returned as the variant's message alternative.
  if (!format) return texts::kFileTypeRefused;
  if (*format == SourceFormat::pdf) {
    if (!has_pdf_header(bytes)) return texts::kFileNotPdf;
  } else if (!is_utf8_text(bytes)) {
    return texts::kFileNotText;
  }
  return *format;
}

std::optional<SourceFormat> fetched_format(std::string_view content_type, std::string_view body) {
  std::string type = media_type(content_type);
  // The header counts under any media type, so a PDF served as application/octet-stream is still
  // read as PDF.
  if (type == "application/pdf" || has_pdf_header(body)) return SourceFormat::pdf;
  if (!is_utf8_text(body)) return std::nullopt;
  if (type == "text/html" || type == "application/xhtml+xml") return SourceFormat::html;
  if (type == "text/markdown") return SourceFormat::markdown;
  // A response with no media type is taken as plain text once its body is valid UTF-8. Other
  // types, such as images, give nothing.
  if (type == "text/plain" || type.empty()) return SourceFormat::text;
  return std::nullopt;
}

SourcePages extract_pages(SourceFormat format, std::string_view bytes) {
  switch (format) {
    case SourceFormat::pdf:
      return pdf_pages(bytes);
    case SourceFormat::html:
      return html_pages(bytes);
    case SourceFormat::markdown:
      // Markdown and text lose a leading byte order mark; HTML and PDF bytes go in as they came.
      return {.pages = {markdown_text(without_bom(bytes))}, .paged = false, .title = ""};
    case SourceFormat::text:
      break;
  }
  return {.pages = {without_bom(bytes)}, .paged = false, .title = ""};
}

}  // namespace tevra::study
