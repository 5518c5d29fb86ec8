/*
 * Reads the passages that lesson writing builds on, from study_passages joined to their sources
 * and filtered to one user's track. best_passages turns the query into a full-text expression and
 * ranks by bm25 when it can; otherwise it falls back to plain source order. passage_of maps either
 * row shape, reading the score column only for the ranked one.
 */
#include "study/source_passages.hpp"

#include "search/fts_query.hpp"

namespace tevra::study {

namespace {

SourcePassage passage_of(const storage::Statement& row, bool scored) {
  SourcePassage passage;
  passage.text = row.column_text(0);
  passage.source_id = row.column_text(1);
  passage.source_title = row.column_text(2);
  // Column 3 is null for text without pages; page then stays unset.
  if (!row.column_is_null(3)) passage.page = static_cast<int>(row.column_int(3));
  passage.position = static_cast<int>(row.column_int(4));
  if (scored) passage.score = row.column_double(5);
  return passage;
}

}  // namespace

std::vector<SourcePassage> best_passages(storage::Connection& connection,
                                         std::string_view user_id, std::string_view track_id,
                                         std::string_view query, std::size_t limit) {
  std::vector<SourcePassage> passages;
  auto expression = search::any_word_expression(query);
  // When no expression comes back, the first-passages query below answers instead.
  if (expression) {
    // Ascending score puts the best bm25 match first. Ties go to older sources first, then to
    // passage order within a source.
    auto matches = connection.prepare(
        "SELECT p.text, s.id, s.title, p.page, p.position, bm25(study_passages_fts) AS score "
        "FROM study_passages_fts "
        "JOIN study_passages p ON p.id = study_passages_fts.rowid "
        "JOIN study_sources s ON s.id = p.source_id "
        "WHERE study_passages_fts MATCH ? AND s.user_id = ? AND s.track_id = ? "
        "AND s.status = 'READY' "
        "ORDER BY score, s.created_at, p.position LIMIT ?");
    matches.bind_all(*expression, user_id, track_id, static_cast<std::int64_t>(limit));
    while (matches.step()) passages.push_back(passage_of(matches, true));
    return passages;
  }
  // s.rowid breaks ties between sources created at the same instant, so the order stays the same
  // across calls.
  auto first = connection.prepare(
      "SELECT p.text, s.id, s.title, p.page, p.position FROM study_passages p "
      "JOIN study_sources s ON s.id = p.source_id "
      "WHERE s.user_id = ? AND s.track_id = ? AND s.status = 'READY' "
      "ORDER BY s.created_at, s.rowid, p.position LIMIT ?");
  first.bind_all(user_id, track_id, static_cast<std::int64_t>(limit));
  while (first.step()) passages.push_back(passage_of(first, false));
  return passages;
}

std::size_t passage_count(storage::Connection& connection, std::string_view user_id,
                          std::string_view track_id) {
  // Unlike best_passages, this counts the passages of sources in any status, not only READY ones.
  auto query = connection.prepare(
      "SELECT COUNT(*) FROM study_passages p JOIN study_sources s ON s.id = p.source_id "
      "WHERE s.user_id = ? AND s.track_id = ?");
  query.bind_all(user_id, track_id);
  query.step();
  return static_cast<std::size_t>(query.column_int(0));
}

}  // namespace tevra::study
