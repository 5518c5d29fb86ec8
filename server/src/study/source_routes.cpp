/*
 * Registers the HTTP handlers for a track's sources: list, file upload, address add, retry and
 * delete. Every handler takes the session user and the path's track and calls require_track before
 * touching sources, which answers 404 for a track that is not theirs. Each handler then reads or
 * changes the source row in one database call. Additions and retries queue an INDEX_SOURCE
 * operation through start_indexing. File bytes live in the file store apart from the row, so
 * upload and delete also keep that store in step with the table.
 */
#include "study/source_routes.hpp"

#include <array>
#include <string>

#include "common/text.hpp"
#include "files/file_route.hpp"
#include "http/api_error.hpp"
#include "http/json_fields.hpp"
#include "study/source_fetch.hpp"
#include "study/source_indexing.hpp"
#include "study/source_text.hpp"
#include "study/sources.hpp"
#include "study/texts.hpp"
#include "study/tracks.hpp"

namespace tevra::study {

namespace {

constexpr std::string_view kSources = "/study/tracks/by-id/{track_id}/sources";
constexpr std::string_view kUrlSources = "/study/tracks/by-id/{track_id}/sources/url";
constexpr std::string_view kOneSource = "/study/tracks/by-id/{track_id}/sources/{source_id}";
constexpr std::string_view kRetrySource =
    "/study/tracks/by-id/{track_id}/sources/{source_id}/retry";

constexpr std::string_view kFilePart = "file";
// Longest source title kept (a file name or an address), in characters.
constexpr std::size_t kTitleMaxCharacters = 200;
// An address longer than this many bytes is refused as invalid before it is parsed.
constexpr std::size_t kUrlMaxBytes = 2000;

// The JSON body of an address add must carry a url text field; require_shape enforces it.
constexpr std::array kUrlFields{http::Field{"url", http::JsonKind::text}};

// The first characters of a UTF-8 text, never cutting one in half.
std::string first_characters(std::string_view text, std::size_t count) {
  // Only lead bytes are counted, that is bytes not of the form 10xxxxxx. At the lead byte of
  // character count+1 the text is cut before that byte. E.g. "aço" with count 2: a is at 0, ç at
  // 1–2, and o at 3 is the third lead, so the result is bytes 0–2, "aç". A text of count or fewer
  // characters comes back whole.
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && seen++ == count) {
      return std::string(text.substr(0, i));
    }
  }
  return std::string(text);
}

// Answers 404 unless the track is the caller's (and not abandoned).
void require_track(storage::Database& database, std::string_view user_id,
                   std::string_view track_id) {
  bool found = database.read([&](storage::Connection& connection) {
    return find_track(connection, user_id, track_id).has_value();
  });
  if (!found) throw http::ApiError(404, texts::kTrackNotFound);
}

Source require_source(storage::Connection& connection, std::string_view user_id,
                      std::string_view track_id, std::string_view source_id) {
  // find_source filters by user and track, so a source of another user or another track looks
  // absent and also gets 404.
  auto source = find_source(connection, user_id, track_id, source_id);
  if (!source) throw http::ApiError(404, texts::kSourceNotFound);
  return *std::move(source);
}

nlohmann::json added_json(const Source& source) {
  return {{"source_id", source.id}, {"title", source.title}, {"status", source.status}};
}

const http::FormPart& require_file(const std::vector<http::FormPart>& parts) {
  for (const auto& part : parts) {
    // Only a part named file that carries a file name counts; a plain form field named file is
    // passed over.
    if (part.name == kFilePart && !part.filename.empty()) return part;
  }
  throw http::ApiError::invalid({http::value_issue(kFilePart, texts::kFileMissing)});
}

}  // namespace

void add_source_routes(http::Router& router, storage::Database& database, files::FileStore& files,
                       operations::Runner& runner, const common::Clock& clock) {
  router.add(http::Method::get, kSources, {}, [&database](http::RequestContext& context) {
    const auto& user_id = context.session().user_id;
    const auto& track_id = context.path_param("track_id");
    require_track(database, user_id, track_id);
    auto sources = database.read([&](storage::Connection& connection) {
      return list_sources(connection, user_id, track_id);
    });
    nlohmann::json list = nlohmann::json::array();
    // Counts the sources still in PROCESSING, reported beside the list.
    int indexing = 0;
    for (const auto& source : sources) {
      if (source.status == kSourceProcessing) ++indexing;
      list.push_back(source_json(source));
    }
    context.reply(200, {{"sources", std::move(list)}, {"indexing", indexing}, {"configured", true}});
  });

  router.add(http::Method::post, kSources, files::upload_route(),
             [&database, &files, &runner, &clock](http::RequestContext& context) {
               const auto& user_id = context.session().user_id;
               const auto& track_id = context.path_param("track_id");
               require_track(database, user_id, track_id);
               const auto& part = require_file(context.form());
               // Empty bytes would pass the UTF-8 text check, so an empty upload is refused here
               // first.
               if (part.content.empty()) {
                 throw http::ApiError::invalid(
                     {http::value_issue(kFilePart, texts::kFileEmpty)});
               }
               auto format = upload_format(part.filename, part.content_type, part.content);
               // upload_format answers either a format or a user-facing refusal; a refusal becomes
               // 415.
               if (auto* refusal = std::get_if<std::string_view>(&format)) {
                 throw http::ApiError(415, *refusal);
               }
               SourceFormat source_format = std::get<SourceFormat>(format);
               std::string title = first_characters(part.filename, kTitleMaxCharacters);
               // The file is saved before its row exists, so a failed insert would leave a stored
               // file with no row. The catch removes that file and rethrows the original error.
               auto stored = files.save(user_id, part.content, format_content_type(source_format),
                                        title);
               Source source;
               try {
                 source = database.write([&](storage::Connection& connection) {
                   return insert_source(connection, user_id, track_id,
                                        {.kind = std::string(kFileSource),
                                         .title = title,
                                         .file_id = stored.id,
                                         .format = std::string(format_name(source_format)),
                                         .url = std::nullopt},
                                        clock.iso_now());
                 });
               } catch (...) {
                 files.remove(user_id, stored.id);
                 throw;
               }
               // The indexing is queued only after the insert has returned. The reply carries the
               // inserted row's id, title and status.
               start_indexing(runner, user_id, source.id);
               context.reply(201, added_json(source));
             });

  router.add(http::Method::post, kUrlSources, {.body = http::Body::json},
             [&database, &runner, &clock](http::RequestContext& context) {
               const auto& user_id = context.session().user_id;
               const auto& track_id = context.path_param("track_id");
               // The body and url are checked before the track, so a malformed body answers 400
               // even for a track that is not the caller's.
               http::require_shape(context.body(), kUrlFields);
               std::string url(common::trim(context.body()["url"].get<std::string>()));
               if (url.empty()) {
                 throw http::ApiError::invalid(
                     {http::value_issue("url", texts::kUrlMissing)});
               }
               // parse_url checks only the form of the address. Whether the host may be fetched is
               // judged during the fetch in the job.
               if (url.size() > kUrlMaxBytes || !parse_url(url)) {
                 throw http::ApiError::invalid(
                     {http::value_issue("url", texts::kUrlInvalid)});
               }
               require_track(database, user_id, track_id);
               auto source = database.write([&](storage::Connection& connection) {
                 return insert_source(connection, user_id, track_id,
                                      {.kind = std::string(kUrlSource),
                                       .title = first_characters(url, kTitleMaxCharacters),
                                       .file_id = std::nullopt,
                                       .format = "",
                                       .url = url},
                                      clock.iso_now());
               });
               start_indexing(runner, user_id, source.id);
               context.reply(201, added_json(source));
             });

  router.add(http::Method::post, kRetrySource, {},
             [&database, &runner, &clock](http::RequestContext& context) {
               const auto& user_id = context.session().user_id;
               const auto& track_id = context.path_param("track_id");
               const auto& source_id = context.path_param("source_id");
               require_track(database, user_id, track_id);
               // A READY source gets 409. An ERROR source is moved back to PROCESSING, and its
               // returned copy is updated to match. A source already PROCESSING passes through
               // unchanged.
               auto source = database.write([&](storage::Connection& connection) {
                 auto found = require_source(connection, user_id, track_id, source_id);
                 if (found.status == kSourceReady) {
                   throw http::ApiError(409, texts::kOnlyFailedRetry);
                 }
                 if (found.status == kSourceError) {
                   mark_processing(connection, found.id, clock.iso_now());
                   found.status = kSourceProcessing;
                 }
                 return found;
               });
               // A source already being indexed keeps the operation it has.
               auto operation = start_indexing(runner, user_id, source.id);
               auto answer = added_json(source);
               // operation_id is added to the usual summary, whether the operation is new or the
               // one already running.
               answer["operation_id"] = operation.id;
               context.reply(200, answer);
             });

  router.add(http::Method::del, kOneSource,
             {}, [&database, &files, &runner](http::RequestContext& context) {
               const auto& user_id = context.session().user_id;
               const auto& track_id = context.path_param("track_id");
               const auto& source_id = context.path_param("source_id");
               require_track(database, user_id, track_id);
               // The row is deleted first, inside the write. Only after that does the handler
               // cancel the latest indexing and remove the stored file, so a failed delete leaves
               // both untouched.
               auto source = database.write([&](storage::Connection& connection) {
                 auto found = require_source(connection, user_id, track_id, source_id);
                 delete_source(connection, found.id);
                 return found;
               });
               // Only the source's latest operation is cancelled, and having none is fine.
               if (auto latest = runner.latest(user_id, kIndexSourceKind, source.id)) {
                 runner.cancel(user_id, latest->id);
               }
               if (source.file_id) files.remove(user_id, *source.file_id);
               context.reply_no_content();
             });
}

}  // namespace tevra::study
