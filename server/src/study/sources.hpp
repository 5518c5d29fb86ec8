#pragma once
// A track's sources in storage, and their passages. Every query is scoped to
// one account; the indexing work reads a source by id alone.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "storage/sqlite.hpp"
#include "study/passage_split.hpp"

namespace tevra::study {

inline constexpr std::string_view kSourceProcessing = "PROCESSING";
inline constexpr std::string_view kSourceReady = "READY";
inline constexpr std::string_view kSourceError = "ERROR";

inline constexpr std::string_view kFileSource = "file";
inline constexpr std::string_view kUrlSource = "url";

struct Source {
  std::string id;
  std::string user_id;
  std::string track_id;
  std::string kind;  // "file" or "url"
  std::string title;
  std::optional<std::string> file_id;
  std::string format;  // "" until known for an address
  std::optional<std::string> url;
  std::string status;
  std::optional<int> indexed_pages;
  int passages = 0;
  std::optional<std::string> note;
  std::optional<std::string> error_message;
  std::optional<std::string> error_action;
  std::string created_at;
  std::string updated_at;
};

struct NewSource {
  std::string kind;
  std::string title;
  std::optional<std::string> file_id;
  std::string format;
  std::optional<std::string> url;
};

// {id, title, status, kind, url, format, meta: {indexed_pages, passages,
// note}, error: {message, action} or null, created_at, updated_at}.
nlohmann::json source_json(const Source& source);

Source insert_source(storage::Connection& connection, std::string_view user_id,
                     std::string_view track_id, const NewSource& source, std::string_view now);

// The track's sources, oldest first.
std::vector<Source> list_sources(storage::Connection& connection, std::string_view user_id,
                                 std::string_view track_id);

std::optional<Source> find_source(storage::Connection& connection, std::string_view user_id,
                                  std::string_view track_id, std::string_view source_id);
std::optional<Source> find_source_by_id(storage::Connection& connection,
                                        std::string_view source_id);

void mark_processing(storage::Connection& connection, std::string_view source_id,
                     std::string_view now);

struct IndexedSource {
  std::string format;
  std::optional<std::string> title;  // a better title found in the content
  std::optional<int> pages;
  std::optional<std::string> note;
};

// Replaces the source's passages and marks it READY, if it is still being
// processed; false (and nothing changed) otherwise.
bool store_index(storage::Connection& connection, std::string_view source_id,
                 const IndexedSource& indexed, const std::vector<PassageText>& passages,
                 std::string_view now);

// Marks a source being processed as failed; its earlier passages stay.
void mark_failed(storage::Connection& connection, std::string_view source_id,
                 std::string_view message, std::optional<std::string_view> action,
                 std::string_view now);

void delete_source(storage::Connection& connection, std::string_view source_id);

}  // namespace tevra::study
