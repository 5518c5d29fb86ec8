/*
 * Registers the speech routes over one shared Speech object. The status route reports whether a
 * synthesizer program was found. The synthesis route validates the body and checks availability,
 * then holds one of two semaphore slots while the synthesizer runs on the speakable form of the
 * text, and answers the WAV bytes. A synthesis failure is logged with its detail but reaches the
 * client only as a generic 500 message.
 */
#include "voice/speech_routes.hpp"

#include <array>
#include <memory>
#include <semaphore>

#include "common/log.hpp"
#include "common/text.hpp"
#include "http/json_fields.hpp"
#include "voice/speech.hpp"
#include "voice/texts.hpp"

namespace tevra::voice {

namespace {

using http::Field;
using http::JsonKind;

constexpr std::array kSpeechFields{Field{"text", JsonKind::text}};

constexpr const char* kWavType = "audio/wav";
// Speech runs a process each; a few at a time is plenty for one user.
constexpr std::ptrdiff_t kSpeechesAtOnce = 2;

// What the routes share for the server's lifetime.
struct Speech {
  // A given program is used only when it is an executable file; with none given, espeak-ng is
  // looked up on PATH.
  explicit Speech(const std::optional<std::filesystem::path>& program)
      : synthesizer(program ? SpeechSynthesizer(program) : SpeechSynthesizer()) {}

  SpeechSynthesizer synthesizer;
  // Both slots start free, so a third request that arrives while two syntheses run waits in
  // acquire until one of them ends.
  std::counting_semaphore<kSpeechesAtOnce> slots{kSpeechesAtOnce};
};

// Holds one of the speech slots while it lives.
class SpeechSlot {
public:
  // Blocks the request's thread, with no time limit, until a slot is free.
  explicit SpeechSlot(std::counting_semaphore<kSpeechesAtOnce>& slots) : slots_(slots) {
    slots_.acquire();
  }
  ~SpeechSlot() { slots_.release(); }
  SpeechSlot(const SpeechSlot&) = delete;
  SpeechSlot& operator=(const SpeechSlot&) = delete;

private:
  std::counting_semaphore<kSpeechesAtOnce>& slots_;
};

// Errors thrown here name the "text" field. The length limit is checked after trimming, so
// surrounding spaces do not count, and before speakable takes out the marks.
std::string read_speech_text(const nlohmann::json& body) {
  http::require_shape(body, kSpeechFields);
  std::string text(common::trim(body["text"].get<std::string>()));
  if (text.empty()) {
    throw http::ApiError::invalid({http::value_issue("text", texts::kSpeechEmpty)});
  }
  if (common::utf8_length(text) > kMaxSpeechLength) {
    throw http::ApiError::invalid({{{"body", "text"}, std::string(texts::kSpeechTooLong),
                                    "string_too_long"}});
  }
  return text;
}

}  // namespace

void add_speech_routes(http::Router& router, const std::optional<std::filesystem::path>& program) {
  using http::Method;
  using http::RequestContext;
  auto speech = std::make_shared<Speech>(program);

  router.add(Method::get, "/chat/tts/status", {}, [speech](RequestContext& context) {
    context.reply(200, {{"enabled", speech->synthesizer.available()}});
  });

  router.add(Method::post, "/chat/tts", {.body = http::Body::json},
             [speech](RequestContext& context) {
               std::string text = read_speech_text(context.body());
               if (!speech->synthesizer.available()) {
                 throw http::ApiError(503, texts::kSpeechUnavailable);
               }
               std::string audio;
               try {
                 SpeechSlot slot(speech->slots);
                 audio = speech->synthesizer.synthesize(speakable(text));
               } catch (const SpeechError& error) {
                 common::log_error("speech", error.what());
                 throw http::ApiError(500, texts::kSpeechFailed);
               }
               context.response().status = 200;
               context.response().set_content(audio, kWavType);
             });
}

}  // namespace tevra::voice
