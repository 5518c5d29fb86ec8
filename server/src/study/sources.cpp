/*
 * Reads and writes rows of study_sources and replaces a source's rows in study_passages. A source
 * starts as PROCESSING when inserted, and the indexing work then ends it in one of two ways.
 * store_index sets it READY and replaces its passages, while mark_failed sets it ERROR and leaves
 * any older passages in place. Both act only while the status is still PROCESSING, so a source
 * that was failed or deleted meanwhile is left alone. mark_processing puts a source back into
 * PROCESSING for another attempt.
 */
#include "study/sources.hpp"

#include "common/ids.hpp"

namespace tevra::study {

namespace {

// The order of these columns is the order source_of reads by index, so a column added or moved
// here has to be matched there.
constexpr std::string_view kColumns =
    "id, user_id, track_id, kind, title, file_id, format, url, status, indexed_pages, passages, "
    "note, error_message, error_action, created_at, updated_at";

// Maps SQL NULL to nullopt. Without this check a NULL would come back as text rather than as an
// absent value.
std::optional<std::string> optional_text(const storage::Statement& row, int column) {
  if (row.column_is_null(column)) return std::nullopt;
  return row.column_text(column);
}

Source source_of(const storage::Statement& row) {
  Source source;
  source.id = row.column_text(0);
  source.user_id = row.column_text(1);
  source.track_id = row.column_text(2);
  source.kind = row.column_text(3);
  source.title = row.column_text(4);
  source.file_id = optional_text(row, 5);
  source.format = row.column_text(6);
  source.url = optional_text(row, 7);
  source.status = row.column_text(8);
  // indexed_pages stays nullopt when the column is NULL, so "not paged" is told apart from 0
  // pages. passages is read without a null check.
  if (!row.column_is_null(9)) source.indexed_pages = static_cast<int>(row.column_int(9));
  source.passages = static_cast<int>(row.column_int(10));
  source.note = optional_text(row, 11);
  source.error_message = optional_text(row, 12);
  source.error_action = optional_text(row, 13);
  source.created_at = row.column_text(14);
  source.updated_at = row.column_text(15);
  return source;
}

nlohmann::json nullable(const std::optional<std::string>& text) {
  return text ? nlohmann::json(*text) : nlohmann::json(nullptr);
}

// SQLite's changes() counts the rows touched by the latest INSERT, UPDATE or DELETE on this
// connection. It has to run straight after the statement it checks.
bool changed(storage::Connection& connection) {
  auto query = connection.prepare("SELECT changes()");
  query.step();
  return query.column_int(0) > 0;
}

}  // namespace

nlohmann::json source_json(const Source& source) {
  nlohmann::json error = nullptr;
  // The error object is built only for ERROR. With any other status it is JSON null, even when
  // stale error columns hold text, and a NULL message becomes "".
  if (source.status == kSourceError) {
    error = {{"message", source.error_message.value_or("")},
             {"action", nullable(source.error_action)}};
  }
  return {
      {"id", source.id},
      {"title", source.title},
      {"status", source.status},
      {"kind", source.kind},
      {"url", nullable(source.url)},
      {"format", source.format},
      {"meta",
       {{"indexed_pages",
         source.indexed_pages ? nlohmann::json(*source.indexed_pages) : nlohmann::json(nullptr)},
        {"passages", source.passages},
        {"note", nullable(source.note)}}},
      {"error", std::move(error)},
      {"created_at", source.created_at},
      {"updated_at", source.updated_at},
  };
}

// Only the identifying and descriptive columns are bound. The counts, note and error columns come
// from whatever the table gives them by default.
Source insert_source(storage::Connection& connection, std::string_view user_id,
                     std::string_view track_id, const NewSource& source, std::string_view now) {
  std::string id = common::random_uuid();
  auto insert = connection.prepare(
      "INSERT INTO study_sources (id, user_id, track_id, kind, title, file_id, format, url, "
      "status, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  insert.bind(1, id).bind(2, user_id).bind(3, track_id).bind(4, source.kind).bind(5, source.title);
  if (source.file_id) {
    insert.bind(6, *source.file_id);
  } else {
    insert.bind(6, storage::Null{});
  }
  insert.bind(7, source.format);
  if (source.url) {
    insert.bind(8, *source.url);
  } else {
    insert.bind(8, storage::Null{});
  }
  // The status is always PROCESSING and created_at equals updated_at. The row is then read back,
  // so the caller gets exactly what was stored, defaults included.
  insert.bind(9, kSourceProcessing).bind(10, now).bind(11, now).run();
  return *find_source_by_id(connection, id);
}

std::vector<Source> list_sources(storage::Connection& connection, std::string_view user_id,
                                 std::string_view track_id) {
  // rowid breaks ties between sources that share one created_at timestamp, which keeps them in
  // insertion order.
  auto query = connection.prepare("SELECT " + std::string(kColumns) +
                                  " FROM study_sources WHERE user_id = ? AND track_id = ? "
                                  "ORDER BY created_at, rowid");
  query.bind_all(user_id, track_id);
  std::vector<Source> sources;
  while (query.step()) sources.push_back(source_of(query));
  return sources;
}

// A source id that belongs to another user or track yields nullopt, the same result as an id that
// does not exist.
std::optional<Source> find_source(storage::Connection& connection, std::string_view user_id,
                                  std::string_view track_id, std::string_view source_id) {
  auto query = connection.prepare("SELECT " + std::string(kColumns) +
                                  " FROM study_sources WHERE id = ? AND user_id = ? AND "
                                  "track_id = ?");
  query.bind_all(source_id, user_id, track_id);
  if (!query.step()) return std::nullopt;
  return source_of(query);
}

// Not scoped to an account, unlike find_source, so it returns any user's source.
std::optional<Source> find_source_by_id(storage::Connection& connection,
                                        std::string_view source_id) {
  auto query =
      connection.prepare("SELECT " + std::string(kColumns) + " FROM study_sources WHERE id = ?");
  query.bind_all(source_id);
  if (!query.step()) return std::nullopt;
  return source_of(query);
}

// Has no status condition, so it moves a source from any state back to PROCESSING and clears its
// error text. That in turn lets a later store_index or mark_failed act on it.
void mark_processing(storage::Connection& connection, std::string_view source_id,
                     std::string_view now) {
  connection
      .prepare(
          "UPDATE study_sources SET status = 'PROCESSING', error_message = NULL, "
          "error_action = NULL, updated_at = ? WHERE id = ?")
      .bind_all(now, source_id)
      .run();
}

bool store_index(storage::Connection& connection, std::string_view source_id,
                 const IndexedSource& indexed, const std::vector<PassageText>& passages,
                 std::string_view now) {
  // COALESCE keeps the current title when no better one was found; for example, a NULL bound at
  // parameter 2 leaves "notes.pdf" in place.
  auto update = connection.prepare(
      "UPDATE study_sources SET status = 'READY', format = ?, title = COALESCE(?, title), "
      "indexed_pages = ?, passages = ?, note = ?, error_message = NULL, error_action = NULL, "
      "updated_at = ? WHERE id = ? AND status = 'PROCESSING'");
  update.bind(1, indexed.format);
  if (indexed.title) {
    update.bind(2, *indexed.title);
  } else {
    update.bind(2, storage::Null{});
  }
  if (indexed.pages) {
    update.bind(3, *indexed.pages);
  } else {
    update.bind(3, storage::Null{});
  }
  // The count stored is passages.size(), so the passages column matches the rows inserted below.
  update.bind(4, static_cast<int>(passages.size()));
  if (indexed.note) {
    update.bind(5, *indexed.note);
  } else {
    update.bind(5, storage::Null{});
  }
  update.bind(6, now).bind(7, source_id).run();
  // Stops before touching passages when no row matched, so a source deleted or already failed
  // keeps its old passages and the caller gets false.
  if (!changed(connection)) return false;

  // The old passages are deleted first, so the positions written below start again from 0 with no
  // leftovers from an earlier index.
  connection.prepare("DELETE FROM study_passages WHERE source_id = ?").bind_all(source_id).run();
  auto insert = connection.prepare(
      "INSERT INTO study_passages (source_id, page, position, text) VALUES (?, ?, ?, ?)");
  // position follows vector order: three passages are stored as 0, 1 and 2. A NULL page marks text
  // from an unpaged source.
  int position = 0;
  for (const auto& passage : passages) {
    // A prepared statement has to be reset before it is bound and run again; on the first pass the
    // reset has no effect.
    insert.reset();
    insert.bind(1, source_id);
    if (passage.page) {
      insert.bind(2, *passage.page);
    } else {
      insert.bind(2, storage::Null{});
    }
    insert.bind(3, position++).bind(4, passage.text).run();
  }
  return true;
}

void mark_failed(storage::Connection& connection, std::string_view source_id,
                 std::string_view message, std::optional<std::string_view> action,
                 std::string_view now) {
  // Same PROCESSING guard as store_index. A source that was already marked READY is not turned
  // into ERROR, and its passages are never touched here.
  auto update = connection.prepare(
      "UPDATE study_sources SET status = 'ERROR', error_message = ?, error_action = ?, "
      "updated_at = ? WHERE id = ? AND status = 'PROCESSING'");
  update.bind(1, message);
  if (action) {
    update.bind(2, *action);
  } else {
    update.bind(2, storage::Null{});
  }
  update.bind(3, now).bind(4, source_id).run();
}

// Deletes only the study_sources row; nothing here touches study_passages.
void delete_source(storage::Connection& connection, std::string_view source_id) {
  connection.prepare("DELETE FROM study_sources WHERE id = ?").bind_all(source_id).run();
}

}  // namespace tevra::study
