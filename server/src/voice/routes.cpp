/*
 * Registers POST /voice/transcribe. When the Transcriber built from the endpoint is not
 * configured, the route declares no body and always answers 503. Otherwise it takes a form body up
 * to kTranscribeBodyLimit, picks the audio part with recording_of and answers with its text,
 * turning a TranscriptionError into 502.
 */
#include "voice/routes.hpp"

#include <algorithm>
#include <memory>

#include "http/api_error.hpp"
#include "http/texts.hpp"
#include "voice/texts.hpp"

namespace tevra::voice {

namespace {

constexpr std::string_view kAudioField = "audio";

// What a recorder may label a recording with: an audio or video container,
// or nothing more precise than bytes.
bool is_recording_type(std::string_view type) {
  // Only prefixes are compared, so an empty type passes, and so does a listed type followed by
  // parameters.
  return type.empty() || type.starts_with("audio/") || type.starts_with("video/") ||
         type.starts_with("application/octet-stream");
}

const http::FormPart& recording_of(const std::vector<http::FormPart>& form) {
  auto audio = std::find_if(form.begin(), form.end(),
                            [](const http::FormPart& part) { return part.name == kAudioField; });
  // The checks run in order: missing part, then empty content, then type. The first two are
  // validation errors, and a type that is not a recording gets 415.
  if (audio == form.end()) {
    throw http::ApiError::invalid(
        {{{"body", std::string(kAudioField)},
          std::string(http::texts::kFieldRequired) + std::string(kAudioField) + ".",
          "missing"}});
  }
  if (audio->content.empty()) {
    throw http::ApiError::invalid(
        {{{"body", std::string(kAudioField)}, std::string(texts::kEmptyRecording), "value_error"}});
  }
  if (!is_recording_type(audio->content_type)) throw http::ApiError(415, texts::kNotAudio);
  return *audio;
}

}  // namespace

void add_voice_routes(http::Router& router, const TranscriptionEndpoint& endpoint) {
  // The shared_ptr is copied into the handler, which keeps the Transcriber alive as long as the
  // route.
  auto transcriber = std::make_shared<Transcriber>(endpoint);
  if (!transcriber->configured()) {
    // Answered before a byte of the recording is read.
    router.add(http::Method::post, "/voice/transcribe", {},
               [](http::RequestContext&) { throw http::ApiError(503, texts::kNotConfigured); });
    return;
  }
  router.add(http::Method::post, "/voice/transcribe",
             {.body = http::Body::form, .body_limit = kTranscribeBodyLimit},
             [transcriber](http::RequestContext& context) {
               const http::FormPart& audio = recording_of(context.form());
               try {
                 context.reply(200, {{"text", transcriber->transcribe(audio.content,
                                                                      audio.content_type)}});
               } catch (const TranscriptionError& error) {
                 throw http::ApiError(502,
                                      error.timed_out() ? texts::kTimedOut : texts::kUnavailable);
               }
             });
}

}  // namespace tevra::voice
