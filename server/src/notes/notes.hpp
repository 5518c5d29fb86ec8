#pragma once
// An account's notes: stored with their tags in typed order and kept in a
// full-text index (title, text and tags) for search. Every function runs
// inside the caller's transaction and sees only that account's notes.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "events/event_log.hpp"
#include "notes/note_input.hpp"
#include "storage/sqlite.hpp"

namespace tevra::notes {

// The most notes one list answer holds; a search reaches older notes.
inline constexpr std::size_t kMaxListed = 200;

struct Note {
  std::string id;
  std::string title;
  std::string content;
  std::vector<std::string> tags;
  std::string category;
  bool pinned = false;
  std::string created_at;
  std::string updated_at;
};

nlohmann::json note_json(const Note& note);

struct NoteFilter {
  std::optional<std::string> query;  // what the user typed
  std::optional<std::string> tag;
  std::optional<std::string> category;
  std::optional<bool> pinned;
};

// Pinned notes first; within each group the best matches first when there is
// a query (bm25), else the most recently edited.
std::vector<Note> list_notes(storage::Connection& connection, std::string_view user_id,
                             const NoteFilter& filter);

struct TagCount {
  std::string name;
  std::int64_t count;  // notes carrying the tag
};

// Most used first, then by name.
std::vector<TagCount> tag_counts(storage::Connection& connection, std::string_view user_id);

std::optional<Note> find_note(storage::Connection& connection, std::string_view user_id,
                              std::string_view note_id);

// fields as read_new_note gives them (every member set).
Note create_note(storage::Connection& connection, events::Outbox& outbox,
                 std::string_view user_id, const NoteFields& fields);

// Applies the fields present; nothing when the note is not the account's.
std::optional<Note> update_note(storage::Connection& connection, events::Outbox& outbox,
                                std::string_view user_id, std::string_view note_id,
                                const NoteFields& fields);

// False when the note is not the account's.
bool delete_note(storage::Connection& connection, events::Outbox& outbox,
                 std::string_view user_id, std::string_view note_id);

}  // namespace tevra::notes
