#pragma once
// Value rules for what the app sends about notes: the whole note on create,
// any of its fields on an update (the pin toggle sends only `pinned`).

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace tevra::notes {

inline constexpr std::size_t kMaxTitleLength = 500;
inline constexpr std::size_t kMaxContentLength = 100000;
inline constexpr std::size_t kMaxTags = 50;
inline constexpr std::size_t kMaxTagLength = 60;

inline constexpr std::array<std::string_view, 7> kCategories{
    "ideia", "reflexao", "lembrete", "reuniao", "referencia", "diario", "geral"};
inline constexpr std::string_view kDefaultCategory = "geral";

bool is_category(std::string_view category);

struct NoteFields {
  std::optional<std::string> title;  // trimmed; blank becomes the untitled text
  std::optional<std::string> content;  // trimmed
  std::optional<std::vector<std::string>> tags;  // trimmed, blanks dropped, in order
  std::optional<std::string> category;
  std::optional<bool> pinned;
};

// A new note: every field may be left out (defaults: untitled, empty,
// no tags, "geral", not pinned). Throws ApiError 422 on a bad value.
NoteFields read_new_note(const nlohmann::json& body);

// An update: at least one field. Throws ApiError 422 on a bad value.
NoteFields read_note_update(const nlohmann::json& body);

}  // namespace tevra::notes
