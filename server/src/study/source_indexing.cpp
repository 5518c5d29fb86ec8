/*
 * Runs the INDEX_SOURCE operation for one source. It loads the source row, gets the bytes from the
 * file store or by fetching the address, extracts page text by format, splits it into passages and
 * writes them with store_index. The job is told each stage (READING 0.1, EXTRACTING 0.4, INDEXING
 * 0.7) and gets a step record after each. A WorkFailed thrown below carries a code and a message.
 * The on_failed hook registered here turns that code into a user action and marks the source
 * failed, but only when the failing operation is still the source's latest.
 */
#include "study/source_indexing.hpp"

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "study/passage_split.hpp"
#include "study/source_text.hpp"
#include "study/texts.hpp"
#include "study/sources.hpp"

namespace tevra::study {

namespace {

// Longest an indexing may run: a large PDF or a slow address, with room.
constexpr auto kIndexingTimeLimit = std::chrono::minutes(3);

// What the user can do about each failure, by its code.
std::optional<std::string_view> action_for(std::string_view code) {
  // Each listed code maps to one action text. Any other code gets kRetryAction, including
  // url_content thrown below.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kActions{{
      {"pdf_locked", texts::kPdfLockedAction},
      {"pdf_damaged", texts::kSendAgainAction},
      {"file_missing", texts::kSendAgainAction},
      {"url_refused_address", texts::kSendAgainAction},
      {"url_invalid", texts::kSendAgainAction},
  }};
  for (const auto& [failure, action] : kActions) {
    if (failure == code) return action;
  }
  return texts::kRetryAction;
}

struct Content {
  SourceFormat format;
  std::string bytes;
};

// A file source needs both a known stored format name and a readable stored file; if either is
// missing the result is file_missing. An address source takes its format from the fetched response
// instead, so its stored format field is not read here.
Content read_content(const Source& source, files::FileStore& files, const FetchLimits& limits,
                     operations::Job& job) {
  if (source.kind == kFileSource) {
    auto format = parse_format(source.format);
    auto bytes = source.file_id ? files.read(source.user_id, *source.file_id) : std::nullopt;
    if (!format || !bytes) {
      throw operations::WorkFailed("file_missing", std::string(texts::kStoredFileMissing));
    }
    return {*format, *std::move(bytes)};
  }
  // The callback lets fetch_url end early once job.stopped() turns true. An absent url is passed
  // on as an empty string.
  auto fetched = fetch_url(source.url.value_or(""), limits, [&job] { return job.stopped(); });
  auto format = fetched_format(fetched.content_type, fetched.body);
  if (!format) {
    throw operations::WorkFailed("url_content", std::string(texts::kUrlContentRefused));
  }
  return {*format, std::move(fetched.body)};
}

nlohmann::json index_source(operations::Job& job, storage::Database& database,
                            files::FileStore& files, const common::Clock& clock,
                            const FetchLimits& limits) {
  job.engine("local");
  std::string source_id = job.operation().subject;
  auto source = database.read(
      [&](storage::Connection& connection) { return find_source_by_id(connection, source_id); });
  // The source may have been deleted between queuing and running. That case returns a normal
  // result with removed true, so no error is written against a row that is gone.
  if (!source) return {{"source_id", source_id}, {"removed", true}};

  job.stage("READING", 0.1);
  Content content = read_content(*source, files, limits, job);
  job.step("read", {{"bytes", content.bytes.size()}, {"format", format_name(content.format)}});

  job.stage("EXTRACTING", 0.4);
  SourcePages pages = extract_pages(content.format, content.bytes);
  job.step("extracted", {{"pages", pages.pages.size()}});

  job.stage("INDEXING", 0.7);
  auto passages = split_passages(pages);
  // The title is set only for address sources, from the page title cut to its first 200 bytes;
  // file sources keep the title given at upload. pages counts every PDF page, blank ones included.
  IndexedSource indexed{.format = std::string(format_name(content.format)),
                        .title = std::nullopt,
                        .pages = std::nullopt,
                        .note = std::nullopt};
  if (pages.paged) indexed.pages = static_cast<int>(pages.pages.size());
  if (source->kind == kUrlSource && !pages.title.empty()) indexed.title = pages.title.substr(0, 200);
  // An empty passage list is still stored, with a note that tells the user why. PDFs get the
  // no-text-layer text, and other formats get the no-text one.
  if (passages.empty()) {
    indexed.note = std::string(content.format == SourceFormat::pdf ? texts::kNoTextLayer
                                                                   : texts::kNoText);
  }
  // This check sits right before the write, so a job stopped during reading or extraction never
  // stores its passages. Returning null ends it without a result.
  if (job.stopped()) return nullptr;
  bool stored = database.write([&](storage::Connection& connection) {
    return store_index(connection, source_id, indexed, passages, clock.iso_now());
  });
  job.step("stored", {{"passages", passages.size()}, {"stored", stored}});
  return {{"source_id", source_id},
          {"passages", passages.size()},
          {"indexed_pages", indexed.pages ? nlohmann::json(*indexed.pages) : nlohmann::json()}};
}

}  // namespace

void register_source_indexing(operations::Runner& runner, storage::Database& database,
                              files::FileStore& files, const common::Clock& clock,
                              FetchLimits limits) {
  // database, files and clock are captured by reference, so they must outlive the runner's use of
  // this kind; limits is copied into the lambda.
  runner.register_kind(
      std::string(kIndexSourceKind),
      [&database, &files, &clock, limits](operations::Job& job) {
        return index_source(job, database, files, clock, limits);
      },
      {.time_limit = kIndexingTimeLimit,
       .on_failed =
           [&database, &runner, &clock](const operations::Operation& operation) {
             // Only the source's newest indexing speaks for it: an older one
             // ending late must not undo a retry.
             auto latest = runner.latest(operation.user_id, kIndexSourceKind, operation.subject);
             // Nothing is written either when the operation ended without an error record.
             if (!latest || latest->id != operation.id || !operation.error) return;
             database.write([&](storage::Connection& connection) {
               mark_failed(connection, operation.subject, operation.error->message,
                           action_for(operation.error->code), clock.iso_now());
             });
           }});
}

operations::Operation start_indexing(operations::Runner& runner, std::string_view user_id,
                                     std::string_view source_id) {
  return runner
      .begin({.user_id = std::string(user_id),
              .kind = std::string(kIndexSourceKind),
              .idempotency_key = std::nullopt,
              .subject = std::string(source_id),
              .input = nlohmann::json::object()})
      .operation;
}

}  // namespace tevra::study
