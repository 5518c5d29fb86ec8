/*
 * Registers three routes that share one Assistant, built once and held by shared_ptr. Each handler
 * and the stream provider capture that pointer, so it lives as long as any of them. For
 * /chat/agui, the thread's earlier turns are read, then the user's message is stored, and then the
 * answer streams. The assistant's transcript is stored after the run ends, whether the run
 * succeeded or not. The title route uses no shared state.
 */
#include "architect/routes.hpp"

#include <array>
#include <memory>

#include "architect/agent/local_agent.hpp"
#include "architect/agent/run_input.hpp"
#include "architect/agent/thread_store.hpp"
#include "architect/agent/title.hpp"
#include "architect/texts.hpp"
#include "common/log.hpp"
#include "events/sse.hpp"
#include "http/json_fields.hpp"

namespace tevra::architect {

namespace {

using http::Field;
using http::JsonKind;

// assistant_text is marked with false, and the title route reads it through value() with "" as the
// default, so it may be absent; user_text must be text.
constexpr std::array kTitleFields{Field{"user_text", JsonKind::text},
                                  Field{"assistant_text", JsonKind::text, false}};

// What the routes share for the server's lifetime.
struct Assistant {
  // The generator is chosen once, by whether base_url is empty, and both kinds are given the same
  // toolbox. tools is declared before generator, so it is built before it and destroyed after it.
  Assistant(storage::Database& database, events::EventBus& bus, const AssistantSettings& settings)
      : tools(database, bus), threads(database) {
    if (settings.model.base_url.empty()) {
      generator = std::make_unique<LocalAgent>(tools);
    } else {
      generator = std::make_unique<ModelAgent>(tools, settings.model);
    }
  }

  Toolbox tools;
  ThreadStore threads;
  std::unique_ptr<Generator> generator;
};

// Runs the generator between RUN_STARTED and RUN_FINISHED; any failure ends
// the run with RUN_ERROR instead. False when the run failed.
bool run_agent(Generator& generator, const RunRequest& request, RunStream& stream) noexcept {
  // A RunFailure's message goes to the app as it is; any other exception's text only reaches the
  // log, and the app gets kRunFailed.
  try {
    stream.started();
    generator.answer(request, stream);
    stream.finished();
    return true;
  } catch (const RunFailure& failure) {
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
  // Empty content with no tool uses means nothing is stored, so a blank turn never takes up one of
  // the kKeptTurns places.
  if (turn.content.empty() && turn.tools.empty()) return;
  try {
    threads.append(user_id, thread_id, turn);
  } catch (const std::exception& error) {
    common::log_error("agent thread", error.what());
  }
}

}  // namespace

void add_architect_routes(http::Router& router, storage::Database& database, events::EventBus& bus,
                     const AssistantSettings& settings) {
  using http::Method;
  using http::RequestContext;
  auto assistant = std::make_shared<Assistant>(database, bus, settings);
  const http::RouteOptions json_body{.body = http::Body::json};

  // Turns are read before the new message is appended, so request.turns holds only earlier
  // history, and the new text travels separately as input.message.
  router.add(Method::post, "/chat/agui", json_body, [assistant](RequestContext& context) {
    RunInput input = read_run_input(context.body());
    const std::string& user_id = context.session().user_id;
    // Guided mode is on only when the mestre parameter is exactly "1".
    RunRequest request{user_id, input.message, context.request().get_param_value("mestre") == "1",
                       assistant->threads.turns(user_id, input.thread_id)};
    // The user's turn is stored before streaming begins, so it is kept even if the run fails or
    // the app disconnects.
    assistant->threads.append(user_id, input.thread_id, {Role::user, input.message, {}, false});
    httplib::Response& response = context.response();
    response.status = 200;
    response.set_header("Cache-Control", "no-cache");
    // The provider runs after this handler has returned, so it captures the request and ids by
    // value instead of referring to the context; its offset argument is ignored.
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
          // done() is called only while the app is still reading. Returning false stops httplib
          // from calling the provider again.
          if (stream.connected()) sink.done();
          return stream.connected();
        });
  });

  router.add(Method::get, "/chat/status", {}, [assistant](RequestContext& context) {
    // Reports the chosen generator's online() as {"online": …}.
    context.reply(200, {{"online", assistant->generator->online()}});
  });

  router.add(Method::post, "/chat/title", json_body, [](RequestContext& context) {
    const nlohmann::json& body = context.body();
    http::require_shape(body, kTitleFields);
    context.reply(200, {{"title", conversation_title(body["user_text"].get<std::string>(),
                                                     body.value("assistant_text", ""))}});
  });
}

}  // namespace tevra::architect
