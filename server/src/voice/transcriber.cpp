/*
 * Sends a recording to an OpenAI-style transcription endpoint as a multipart POST carrying the
 * audio, the model, the fixed language and a JSON response format, and returns the trimmed text of
 * the reply. The constructor splits the base URL into origin and path only when an endpoint is
 * configured. Each call to transcribe opens its own client. Each failure is logged and thrown as a
 * TranscriptionError that is marked as timed out or not.
 */
#include "voice/transcriber.hpp"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "common/log.hpp"
#include "common/text.hpp"

namespace tevra::voice {

namespace {

constexpr auto kConnectTimeout = std::chrono::seconds(5);
constexpr std::string_view kRecordingName = "voice";
constexpr std::string_view kLanguage = "pt";

}  // namespace

std::string recording_file_name(std::string_view media_type) {
  static constexpr std::pair<std::string_view, std::string_view> kExtensions[] = {
      {"audio/webm", "webm"}, {"video/webm", "webm"},  {"audio/ogg", "ogg"},
      {"audio/mp4", "mp4"},   {"video/mp4", "mp4"},    {"audio/x-m4a", "m4a"},
      {"audio/mpeg", "mp3"},  {"audio/wav", "wav"},    {"audio/x-wav", "wav"},
      {"audio/wave", "wav"},  {"audio/flac", "flac"}};
  // Keeps only the part before any parameters, so "audio/webm;codecs=opus" becomes "audio/webm"
  // and then "voice.webm". Matching is exact, so "Audio/WebM" falls back to a plain "voice".
  std::string_view essence = common::trim(media_type.substr(0, media_type.find(';')));
  for (auto [type, extension] : kExtensions) {
    if (type == essence) return std::string(kRecordingName) + "." + std::string(extension);
  }
  return std::string(kRecordingName);
}

Transcriber::Transcriber(TranscriptionEndpoint endpoint) : endpoint_(std::move(endpoint)) {
  if (!configured()) return;
  url_ = common::split_endpoint_url(endpoint_.base_url, "transcription endpoint");
}

std::string Transcriber::transcribe(const std::string& audio, std::string_view media_type) const {
  httplib::Client client(url_.origin);
  client.set_connection_timeout(kConnectTimeout);
  // Connecting is capped at five seconds, while reading and writing use the endpoint's configured
  // timeout.
  client.set_read_timeout(endpoint_.timeout);
  client.set_write_timeout(endpoint_.timeout);
  httplib::Headers headers;
  if (!endpoint_.api_key.empty()) headers.emplace("Authorization", "Bearer " + endpoint_.api_key);
  httplib::MultipartFormDataItems items{
      {"file", audio, recording_file_name(media_type), std::string(media_type)},
      {"model", endpoint_.model, "", ""},
      {"language", std::string(kLanguage), "", ""},
      {"response_format", "json", "", ""},
  };
  auto started = std::chrono::steady_clock::now();
  auto result = client.Post(url_.path + "/audio/transcriptions", headers, items);
  if (!result) {
    // Besides a connect timeout, any failure that comes after at least the configured time counts
    // as timed out. With 120 s set, a read error at 121 s is reported as a timeout.
    bool timed_out = result.error() == httplib::Error::ConnectionTimeout ||
                     std::chrono::steady_clock::now() - started >= endpoint_.timeout;
    common::log_error("transcription endpoint", httplib::to_string(result.error()));
    throw TranscriptionError(httplib::to_string(result.error()), timed_out);
  }
  if (result->status != 200) {
    common::log_error("transcription endpoint", "HTTP " + std::to_string(result->status));
    throw TranscriptionError("HTTP " + std::to_string(result->status), false);
  }
  // Parsed without exceptions: a body that is not JSON gives a discarded value, which then fails
  // the object check below.
  auto reply = nlohmann::json::parse(result->body, nullptr, false);
  if (!reply.is_object() || !reply.contains("text") || !reply["text"].is_string()) {
    common::log_error("transcription endpoint", "an answer without a text");
    throw TranscriptionError("an answer without a text", false);
  }
  return std::string(common::trim(reply["text"].get<std::string>()));
}

}  // namespace tevra::voice
