/*
 * Wires the assistant's chat, status, title and speech routes to one shared Assistant built at
 * startup. A chat run stores the user's message, streams the generator's events through a chunked
 * response, and then stores the assistant's turn. Speech requests wait for one of two slots before
 * the synthesizer runs. The Assistant picks a local or a model-backed generator from the settings,
 * and all routes share its thread store and toolbox.
 */
#include "chat/routes.hpp"

#include <array>
#include <memory>
#include <semaphore>

#include "chat/local_agent.hpp"
#include "chat/run_input.hpp"
#include "chat/speech.hpp"
#include "chat/thread_store.hpp"
#include "chat/texts.hpp"
#include "chat/title.hpp"
#include "common/log.hpp"
#include "common/text.hpp"
#include "events/sse.hpp"
#include "http/json_fields.hpp"

namespace tevra::chat {

namespace {

using http::Field;
using http::JsonKind;

// assistant_text may be left out, and the title route reads it with an empty default.
constexpr std::array kTitleFields{Field{"user_text", JsonKind::text},
                                  Field{"assistant_text", JsonKind::text, false}};
constexpr std::array kSpeechFields{Field{"text", JsonKind::text}};

constexpr const char* kWavType = "audio/wav";
// Speech runs a process each; a few at a time is plenty for one user.
constexpr std::ptrdiff_t kSpeechesAtOnce = 2;

// What the routes share for the server's lifetime.
struct Assistant {
  // An empty model base_url selects the LocalAgent. tools is the first member constructed, and the
  // generator is built from it in the body.
  Assistant(storage::Database& database, events::EventBus& bus, const AssistantSettings& settings)
      : tools(database, bus),
        threads(database),
        speech(settings.speech_program ? SpeechSynthesizer(settings.speech_program)
                                       : SpeechSynthesizer()) {
    if (settings.model.base_url.empty()) {
      generator = std::make_unique<LocalAgent>(tools);
    } else {
      generator = std::make_unique<ModelAgent>(tools, settings.model);
    }
  }

  Toolbox tools;
  ThreadStore threads;
  std::unique_ptr<Generator> generator;
  SpeechSynthesizer speech;
  std::counting_semaphore<kSpeechesAtOnce> speech_slots{kSpeechesAtOnce};
};

// Holds one of the speech slots while it lives.
class SpeechSlot {
public:
  explicit SpeechSlot(std::counting_semaphore<kSpeechesAtOnce>& slots) : slots_(slots) {
    // Blocks the request's thread until a slot frees. The destructor gives the slot back even when
    // synthesis throws.
    slots_.acquire();
  }
  ~SpeechSlot() { slots_.release(); }
  SpeechSlot(const SpeechSlot&) = delete;
  SpeechSlot& operator=(const SpeechSlot&) = delete;

private:
  std::counting_semaphore<kSpeechesAtOnce>& slots_;
};

// Runs the generator between RUN_STARTED and RUN_FINISHED; any failure ends
// the run with RUN_ERROR instead. False when the run failed.
bool run_agent(Generator& generator, const RunRequest& request, RunStream& stream) noexcept {
  try {
    stream.started();
    generator.answer(request, stream);
    stream.finished();
    return true;
  } catch (const RunFailure& failure) {
    // A RunFailure's own message reaches the app. Other exceptions are logged, and the app gets
    // only the generic text.
    stream.failed(failure.what());
  } catch (const std::exception& error) {
    common::log_error("agent run", error.what());
    stream.failed(texts::kRunFailed);
  } catch (...) {
    common::log_error("agent run", "unknown exception");
    stream.failed(texts::kRunFailed);
  }
  return false;
}

// Keeps the assistant's turn in the thread. A run that failed before saying
// or doing anything leaves nothing worth keeping. The answer has already
// gone out, so a storage fault is only logged.
void keep_answer(ThreadStore& threads, const std::string& user_id, const std::string& thread_id,
                 const Turn& turn) noexcept {
  if (turn.content.empty() && turn.tools.empty()) return;
  try {
    threads.append(user_id, thread_id, turn);
  } catch (const std::exception& error) {
    common::log_error("agent thread", error.what());
  }
}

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

void add_chat_routes(http::Router& router, storage::Database& database, events::EventBus& bus,
                     const AssistantSettings& settings) {
  using http::Method;
  using http::RequestContext;
  auto assistant = std::make_shared<Assistant>(database, bus, settings);
  const http::RouteOptions json_body{.body = http::Body::json};

  router.add(Method::post, "/chat/agui", json_body, [assistant](RequestContext& context) {
    RunInput input = read_run_input(context.body());
    const std::string& user_id = context.session().user_id;
    // History is read before the user's message is appended, so the turns in the request leave out
    // the message that travels separately in it.
    RunRequest request{user_id, input.message, context.request().get_param_value("mestre") == "1",
                       assistant->threads.turns(user_id, input.thread_id)};
    // The user's turn is saved before any streaming, so it stays in the thread even if the run
    // then fails.
    assistant->threads.append(user_id, input.thread_id, {Role::user, input.message, {}, false});
    httplib::Response& response = context.response();
    response.status = 200;
    response.set_header("Cache-Control", "no-cache");
    // The provider runs after this handler has returned, so it captures the request, the ids and
    // the shared Assistant by value and never touches context.
    response.set_chunked_content_provider(
        std::string(events::kEventStreamType),
        [assistant, request, thread = input.thread_id, run = input.run_id](
            std::size_t, httplib::DataSink& sink) {
          RunStream stream(
              [&sink](std::string_view frame) { return sink.write(frame.data(), frame.size()); },
              thread, run);
          bool answered = run_agent(*assistant->generator, request, stream);
          // A run the app stopped reading did not reach it whole either.
          keep_answer(assistant->threads, request.user_id, thread,
                      stream.transcript(!answered || !stream.connected()));
          // Returning false tells the server the client is gone. done ends the stream only for a
          // client that is still reading.
          if (stream.connected()) sink.done();
          return stream.connected();
        });
  });

  router.add(Method::get, "/chat/status", {}, [assistant](RequestContext& context) {
    context.reply(200, {{"online", assistant->generator->online()}});
  });

  router.add(Method::post, "/chat/title", json_body, [](RequestContext& context) {
    const nlohmann::json& body = context.body();
    http::require_shape(body, kTitleFields);
    // The title comes from the two texts in the body alone, so this route needs no Assistant.
    context.reply(200, {{"title", conversation_title(body["user_text"].get<std::string>(),
                                                     body.value("assistant_text", ""))}});
  });

  router.add(Method::get, "/chat/tts/status", {}, [assistant](RequestContext& context) {
    context.reply(200, {{"enabled", assistant->speech.available()}});
  });

  router.add(Method::post, "/chat/tts", json_body, [assistant](RequestContext& context) {
    std::string text = read_speech_text(context.body());
    // The text is checked before availability, so a bad body gets a validation error even while
    // speech is off.
    if (!assistant->speech.available()) throw http::ApiError(503, texts::kSpeechUnavailable);
    std::string audio;
    try {
      // The slot is held only for synthesis and is released on the way out of this try block.
      SpeechSlot slot(assistant->speech_slots);
      audio = assistant->speech.synthesize(speakable(text));
    } catch (const SpeechError& error) {
      common::log_error("speech", error.what());
      // Only SpeechError becomes a 500 with the generic message, and the log keeps the detail.
      throw http::ApiError(500, texts::kSpeechFailed);
    }
    context.response().status = 200;
    context.response().set_content(audio, kWavType);
  });
}

}  // namespace tevra::chat
