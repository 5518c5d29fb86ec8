/*
 * Turns a note request body into NoteFields, checking each value against the limits and categories
 * declared with it. read_fields first checks the body's shape against kNoteFields, then reads only
 * the fields present. It collects every problem into one list so a single 422 reports them all.
 * read_new_note then fills defaults for absent fields, while read_note_update insists that at
 * least one field arrived.
 */
#include "notes/note_input.hpp"

#include <algorithm>

#include "common/text.hpp"
#include "http/json_fields.hpp"
#include "notes/texts.hpp"

namespace tevra::notes {

namespace {

using http::Field;
using http::JsonKind;
using Issues = std::vector<http::ValidationIssue>;

// The fields a note body may carry and the JSON kind each must have; read_fields hands them to
// require_shape before any value is read.
constexpr std::array kNoteFields{
    Field{"title", JsonKind::text, false},   Field{"content", JsonKind::text, false},
    Field{"tags", JsonKind::list, false},    Field{"category", JsonKind::text, false},
    Field{"pinned", JsonKind::boolean, false},
};

// A title that trims to nothing becomes the untitled text rather than an error; an over-long one
// is still returned, but its issue makes read_fields throw afterwards.
std::string read_title(const nlohmann::json& value, Issues& issues) {
  std::string title(common::trim(value.get<std::string>()));
  if (title.empty()) return std::string(texts::kUntitled);
  // Length counts UTF-8 characters, not bytes, so 500 accented letters pass even though they take
  // more than 500 bytes.
  if (common::utf8_length(title) > kMaxTitleLength) {
    issues.push_back(http::value_issue("title", texts::kTitleTooLong));
  }
  return title;
}

// Empty content is allowed; only the trimmed length is limited.
std::string read_content(const nlohmann::json& value, Issues& issues) {
  std::string content(common::trim(value.get<std::string>()));
  if (common::utf8_length(content) > kMaxContentLength) {
    issues.push_back(http::value_issue("content", texts::kContentTooLong));
  }
  return content;
}

// One non-text or over-long tag stops the reading at once and yields an empty list with that
// single issue. Blank tags are skipped and do not count toward kMaxTags.
std::vector<std::string> read_tags(const nlohmann::json& value, Issues& issues) {
  std::vector<std::string> tags;
  for (const auto& item : value) {
    if (!item.is_string()) {
      issues.push_back(http::value_issue("tags", texts::kTagNotText));
      return {};
    }
    std::string tag(common::trim(item.get<std::string>()));
    if (tag.empty()) continue;
    if (common::utf8_length(tag) > kMaxTagLength) {
      issues.push_back(http::value_issue("tags", texts::kTagTooLong));
      return {};
    }
    tags.push_back(std::move(tag));
  }
  // Counted after blanks are dropped: 51 tags of which one is blank leaves 50 and passes.
  if (tags.size() > kMaxTags) issues.push_back(http::value_issue("tags", texts::kTooManyTags));
  return tags;
}

// Each reader appends to the shared issues list instead of throwing, so a body with a long title
// and a bad category reports both problems.
NoteFields read_fields(const nlohmann::json& body) {
  http::require_shape(body, kNoteFields);
  Issues issues;
  NoteFields fields;
  if (body.contains("title")) fields.title = read_title(body["title"], issues);
  if (body.contains("content")) fields.content = read_content(body["content"], issues);
  if (body.contains("tags")) fields.tags = read_tags(body["tags"], issues);
  if (body.contains("category")) {
    fields.category = body["category"].get<std::string>();
    // The category is compared as sent, without trimming, so " geral" is rejected.
    if (!is_category(*fields.category)) {
      issues.push_back(http::value_issue("category", texts::kBadCategory));
    }
  }
  if (body.contains("pinned")) fields.pinned = body["pinned"].get<bool>();
  // Thrown only after every present field was read, so all problems are reported together.
  if (!issues.empty()) throw http::ApiError::invalid(issues);
  return fields;
}

}  // namespace

// Exact, case-sensitive match against the seven listed names; "Geral" is not a category.
bool is_category(std::string_view category) {
  return std::find(kCategories.begin(), kCategories.end(), category) != kCategories.end();
}

// After this every member is set, which create_note relies on when it dereferences each one.
NoteFields read_new_note(const nlohmann::json& body) {
  NoteFields fields = read_fields(body);
  if (!fields.title) fields.title = std::string(texts::kUntitled);
  if (!fields.content) fields.content = std::string();
  if (!fields.tags) fields.tags = std::vector<std::string>();
  if (!fields.category) fields.category = std::string(kDefaultCategory);
  if (!fields.pinned) fields.pinned = false;
  return fields;
}

NoteFields read_note_update(const nlohmann::json& body) {
  NoteFields fields = read_fields(body);
  // A present `pinned: false` counts as a field, because the optional is set; only an empty body,
  // or one whose fields are all absent, is refused.
  if (!fields.title && !fields.content && !fields.tags && !fields.category && !fields.pinned) {
    throw http::ApiError::invalid({http::value_issue("body", texts::kNothingToChange)});
  }
  return fields;
}

}  // namespace tevra::notes
