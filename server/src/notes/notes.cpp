/*
 * Keeps an account's notes in SQLite. Each note has a row, its tags stored in note_tags by
 * position, and a copy of its text in the notes_fts full-text table, keyed by the note's internal
 * seq. Create and update write the row and tags, read the note back with require, reindex it from
 * that stored copy, and add a NOTE event to the caller's outbox. Every query filters on user_id,
 * so another account's note reads as absent.
 */
#include "notes/notes.hpp"

#include <stdexcept>

#include "common/ids.hpp"
#include "common/time.hpp"
#include "search/fts_query.hpp"

namespace tevra::notes {

namespace {

// The note's columns, then its tags as a JSON list in typed order.
constexpr std::string_view kNoteColumns =
    "n.id, n.title, n.content, n.category, n.pinned, n.created_at, n.updated_at,"
    " (SELECT json_group_array(name) FROM"
    "   (SELECT name FROM note_tags WHERE note_seq = n.seq ORDER BY position))";

// Column positions follow kNoteColumns. Column 7 is the JSON array built by json_group_array,
// which is "[]" for a note without tags, so parsing it always yields a list.
Note note_of(const storage::Statement& row) {
  Note note;
  note.id = row.column_text(0);
  note.title = row.column_text(1);
  note.content = row.column_text(2);
  note.category = row.column_text(3);
  note.pinned = row.column_int(4) != 0;
  note.created_at = row.column_text(5);
  note.updated_at = row.column_text(6);
  note.tags = nlohmann::json::parse(row.column_text(7)).get<std::vector<std::string>>();
  return note;
}

// The integer seq is what note_tags and notes_fts key on; the text id alone is not used for them.
std::optional<std::int64_t> seq_of(storage::Connection& connection, std::string_view user_id,
                                   std::string_view note_id) {
  auto query = connection.prepare("SELECT seq FROM notes WHERE id = ? AND user_id = ?");
  query.bind_all(note_id, user_id);
  if (!query.step()) return std::nullopt;
  return query.column_int(0);
}

// Joined with single spaces for the index, so tags {"a", "b c"} are indexed as "a b c" and the
// words of a multi-word tag match separately.
std::string tags_text(const std::vector<std::string>& tags) {
  std::string text;
  for (const auto& tag : tags) {
    if (!text.empty()) text.push_back(' ');
    text += tag;
  }
  return text;
}

// Replaces the whole tag set. Each tag's position is its index in the list, which is what keeps
// the typed order when the tags are read back.
void write_tags(storage::Connection& connection, std::int64_t seq,
                const std::vector<std::string>& tags) {
  connection.prepare("DELETE FROM note_tags WHERE note_seq = ?").bind_all(seq).run();
  auto insert =
      connection.prepare("INSERT INTO note_tags (note_seq, position, name) VALUES (?, ?, ?)");
  for (std::size_t i = 0; i < tags.size(); ++i) {
    insert.bind_all(seq, static_cast<std::int64_t>(i), tags[i]);
    insert.run();
    // Reset so the same prepared insert can be bound again for the next tag.
    insert.reset();
  }
}

// The index holds its own copy of the searchable text, rewritten whole on
// every change (deletions are cleared by a trigger).
void reindex(storage::Connection& connection, std::int64_t seq, const Note& note) {
  // Deleting before inserting keeps a single index row per note whether or not it was indexed
  // already.
  connection.prepare("DELETE FROM notes_fts WHERE rowid = ?").bind_all(seq).run();
  connection.prepare("INSERT INTO notes_fts (rowid, title, content, tags) VALUES (?, ?, ?, ?)")
      .bind_all(seq, note.title, note.content, tags_text(note.tags))
      .run();
}

// Called only after this transaction wrote the note, so a missing note is a logic error rather
// than a 404.
Note require(storage::Connection& connection, std::string_view user_id, std::string_view id) {
  auto note = find_note(connection, user_id, id);
  if (!note) throw std::logic_error("a note changed inside its transaction vanished");
  return *std::move(note);
}

}  // namespace

nlohmann::json note_json(const Note& note) {
  return {{"id", note.id},           {"title", note.title},
          {"content", note.content}, {"tags", note.tags},
          {"category", note.category}, {"pinned", note.pinned},
          {"created_at", note.created_at}, {"updated_at", note.updated_at}};
}

// Builds the SQL piece by piece and collects the bound texts in placeholder order. With a query
// and a category the bindings are [match, user_id, category]; the MATCH placeholder comes first
// because it appears first in the text.
std::vector<Note> list_notes(storage::Connection& connection, std::string_view user_id,
                             const NoteFilter& filter) {
  std::optional<std::string> match;
  if (filter.query) match = search::match_expression(*filter.query);

  std::string sql = "SELECT " + std::string(kNoteColumns);
  std::vector<std::string> texts;
  if (match) {
    sql += " FROM notes_fts JOIN notes n ON n.seq = notes_fts.rowid WHERE notes_fts MATCH ?";
    texts.push_back(*match);
    sql += " AND n.user_id = ?";
  } else {
    sql += " FROM notes n WHERE n.user_id = ?";
  }
  // user_id is bound on both paths, so a search never reaches another account's notes.
  texts.emplace_back(user_id);
  if (filter.category) {
    sql += " AND n.category = ?";
    texts.push_back(*filter.category);
  }
  if (filter.tag) {
    sql += " AND EXISTS (SELECT 1 FROM note_tags t WHERE t.note_seq = n.seq AND t.name = ?)";
    texts.push_back(*filter.tag);
  }
  // Written as a literal rather than bound, so texts stays aligned with the placeholders.
  if (filter.pinned) sql += *filter.pinned ? " AND n.pinned = 1" : " AND n.pinned = 0";
  sql += " ORDER BY n.pinned DESC,";
  // bm25 gives lower scores to better matches, so sorting ascending puts the best first, after the
  // pinned ones.
  if (match) sql += " bm25(notes_fts),";
  // seq breaks ties between notes with the same updated_at, keeping the order stable across calls.
  sql += " n.updated_at DESC, n.seq DESC LIMIT " + std::to_string(kMaxListed);

  auto query = connection.prepare(sql);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // SQLite placeholders are numbered from 1.
    query.bind(static_cast<int>(i + 1), std::string_view(texts[i]));
  }
  std::vector<Note> notes;
  while (query.step()) notes.push_back(note_of(query));
  return notes;
}

// COUNT(DISTINCT note_seq) counts a note once even if the same tag is stored on it twice; ties in
// count are ordered by name.
std::vector<TagCount> tag_counts(storage::Connection& connection, std::string_view user_id) {
  auto query = connection.prepare(
      "SELECT t.name, COUNT(DISTINCT t.note_seq) AS uses FROM note_tags t"
      " JOIN notes n ON n.seq = t.note_seq WHERE n.user_id = ?"
      " GROUP BY t.name ORDER BY uses DESC, t.name");
  query.bind_all(user_id);
  std::vector<TagCount> counts;
  while (query.step()) counts.push_back({query.column_text(0), query.column_int(1)});
  return counts;
}

std::optional<Note> find_note(storage::Connection& connection, std::string_view user_id,
                              std::string_view note_id) {
  auto query = connection.prepare("SELECT " + std::string(kNoteColumns) +
                                  " FROM notes n WHERE n.id = ? AND n.user_id = ?");
  query.bind_all(note_id, user_id);
  if (!query.step()) return std::nullopt;
  return note_of(query);
}

// The seq is read back because the database assigns it and only the generated id is known here.
// Tags are written before require so the returned note and its index entry include them.
Note create_note(storage::Connection& connection, events::Outbox& outbox,
                 std::string_view user_id, const NoteFields& fields) {
  std::string id = common::random_uuid();
  std::string now = common::iso_utc_now();
  connection
      .prepare(
          "INSERT INTO notes (id, user_id, title, content, category, pinned, created_at,"
          " updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
      .bind_all(id, user_id, *fields.title, *fields.content, *fields.category,
                *fields.pinned ? 1 : 0, now, now)
      .run();
  auto seq = seq_of(connection, user_id, id);
  write_tags(connection, *seq, *fields.tags);
  Note note = require(connection, user_id, id);
  reindex(connection, *seq, note);
  outbox.add("NOTE", "CREATED", {{"note_id", id}, {"title", note.title}});
  return note;
}

// Each present field is its own UPDATE. updated_at is bumped and the note reindexed on every call,
// even when the values sent equal the stored ones.
std::optional<Note> update_note(storage::Connection& connection, events::Outbox& outbox,
                                std::string_view user_id, std::string_view note_id,
                                const NoteFields& fields) {
  auto seq = seq_of(connection, user_id, note_id);
  if (!seq) return std::nullopt;
  if (fields.title) {
    connection.prepare("UPDATE notes SET title = ? WHERE seq = ?").bind_all(*fields.title, *seq).run();
  }
  if (fields.content) {
    connection.prepare("UPDATE notes SET content = ? WHERE seq = ?")
        .bind_all(*fields.content, *seq)
        .run();
  }
  if (fields.category) {
    connection.prepare("UPDATE notes SET category = ? WHERE seq = ?")
        .bind_all(*fields.category, *seq)
        .run();
  }
  if (fields.pinned) {
    connection.prepare("UPDATE notes SET pinned = ? WHERE seq = ?")
        .bind_all(*fields.pinned ? 1 : 0, *seq)
        .run();
  }
  // An empty list clears all tags; an absent one leaves them as they are.
  if (fields.tags) write_tags(connection, *seq, *fields.tags);
  connection.prepare("UPDATE notes SET updated_at = ? WHERE seq = ?")
      .bind_all(common::iso_utc_now(), *seq)
      .run();
  Note note = require(connection, user_id, note_id);
  reindex(connection, *seq, note);
  outbox.add("NOTE", "UPDATED", {{"note_id", note.id}, {"title", note.title}});
  return note;
}

// The note is read first so the DELETED event can carry its title, which is gone after the delete.
bool delete_note(storage::Connection& connection, events::Outbox& outbox,
                 std::string_view user_id, std::string_view note_id) {
  auto note = find_note(connection, user_id, note_id);
  if (!note) return false;
  connection.prepare("DELETE FROM notes WHERE id = ? AND user_id = ?")
      .bind_all(note_id, user_id)
      .run();
  outbox.add("NOTE", "DELETED", {{"note_id", note->id}, {"title", note->title}});
  return true;
}

}  // namespace tevra::notes
