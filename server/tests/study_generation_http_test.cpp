// Lesson generation over real HTTP: a start runs to a stored lesson built
// from the track's sources; the same sources and date give the same lesson;
// concurrent and repeated starts share one operation and a second request
// key gets 409 naming it; cancel and resume; a configured model writes the
// lesson when its answer fits the lesson shape and the local engine takes
// over, saying so, when it does not.

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "support/api_client.hpp"
#include "support/test_server.hpp"

namespace tevra::test_support {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// Markdown notes uploaded with the same file name to two tracks in the first test, so their
// lessons can be compared field by field and must cite "Fonte: notas.md".
constexpr std::string_view kNotes =
    "# Logaritmos\n\n"
    "O logaritmo de um número positivo é o expoente ao qual a base deve ser elevada. "
    "A base de um logaritmo precisa ser positiva e diferente de 1. "
    "A propriedade do produto diz que o logaritmo de um produto é a soma dos logaritmos. "
    "A função logarítmica é a inversa da função exponencial.\n";

// Posts to the user's track list and returns the created track, whose "id" the other helpers build
// paths from. The two-sentence topic is what a track without sources is written from. EXPECT
// rather than ASSERT lets the test go on after a failed status.
json create_track(ApiClient& client, std::string_view title) {
  auto reply = client.post(
      "/study/tracks/" + client.account().user_id,
      {{"title", title},
       {"topic", "Os logaritmos transformam produtos em somas de parcelas. A base de um "
                 "logaritmo precisa ser positiva e diferente de um."}});
  EXPECT_EQ(reply.status, 201) << reply.body.dump();
  return reply.body;
}

// The path leaves out the /api/v1 prefix, as do all paths passed to ApiClient; add_ready_source
// strips that prefix before calling it.
std::string generation_path(const json& track) {
  return "/study/tracks/by-id/" + track["id"].get<std::string>() + "/lesson-generation";
}

// Polls the operation every 20 ms for up to 20 s and returns its body once it reaches a terminal
// status. On timeout it records a failure and returns a null json.
json wait_finished(ApiClient& client, const std::string& operation_id) {
  auto deadline = std::chrono::steady_clock::now() + 20s;
  while (std::chrono::steady_clock::now() < deadline) {
    auto reply = client.get("/study/operations/" + operation_id);
    EXPECT_EQ(reply.status, 200);
    std::string status = reply.body.value("status", "");
    // SUCCEEDED and FAILED are the only statuses that end the wait; any other keeps it polling.
    if (status == "SUCCEEDED" || status == "FAILED") return reply.body;
    std::this_thread::sleep_for(20ms);
  }
  ADD_FAILURE() << "operation " << operation_id << " still running";
  return {};
}

// Uploads a Markdown source and waits until it is indexed.
void add_ready_source(const TestServer& server, ApiClient& client, const json& track,
                      std::string_view name, std::string_view text) {
  // The upload goes through the raw HTTP client because it is multipart form data, so the full
  // /api/v1 path and the bearer token are set by hand.
  auto http = server.client();
  const std::string base = "/api/v1/study/tracks/by-id/" + track["id"].get<std::string>() + "/sources";
  auto sent = http.Post(base, bearer(client.account().token),
                        httplib::MultipartFormDataItems{
                            {"file", std::string(text), std::string(name), "text/markdown"}});
  ASSERT_TRUE(sent);
  ASSERT_LT(sent->status, 300) << sent->body;
  auto deadline = std::chrono::steady_clock::now() + 20s;
  while (std::chrono::steady_clock::now() < deadline) {
    // Only the first listed source is checked, which is enough for the tracks here: each is given
    // exactly one source.
    auto list = client.get(base.substr(std::string_view("/api/v1").size()));
    if (!list.body["sources"].empty() && list.body["sources"][0]["status"] == "READY") return;
    std::this_thread::sleep_for(20ms);
  }
  FAIL() << "source not indexed";
}

// A start answers 202 when it creates the operation and 200 when the key joins one already
// running, as the concurrency test shows. Either way the returned operation is the finished one.
json generate(ApiClient& client, const json& track, std::string key) {
  auto started = client.post(generation_path(track), {{"idempotency_key", key}});
  EXPECT_TRUE(started.status == 202 || started.status == 200) << started.body.dump();
  return wait_finished(client, started.body["operation_id"]);
}

// The track's pending lesson: null before any generation, an object once one has succeeded.
json pending(ApiClient& client, const json& track) {
  return client.get("/study/tracks/by-id/" + track["id"].get<std::string>() + "/pending").body;
}

// Each test gets a fresh server and a signed-up user, so no operations, tracks or clock offsets
// carry over between tests.
class LessonGenerationTest : public ::testing::Test {
protected:
  TestServer server;
  ApiClient ana{server, server.sign_up("Ana")};
};

TEST_F(LessonGenerationTest, ALessonIsBuiltFromTheSourcesAndIsTheSameForTheSameSourcesAndDate) {
  json first = create_track(ana, "Logaritmos");
  json second = create_track(ana, "Logaritmos");
  add_ready_source(server, ana, first, "notas.md", kNotes);
  add_ready_source(server, ana, second, "notas.md", kNotes);
  // No lesson exists before the first generation.
  EXPECT_TRUE(pending(ana, first).is_null());

  json done = generate(ana, first, "chave-primeira-trilha");
  EXPECT_EQ(done["status"], "SUCCEEDED");
  EXPECT_EQ(done["kind"], "GENERATE_LESSON");
  EXPECT_EQ(done["track_id"], first["id"]);
  // The poll hint is only present while running (it is 2 in the concurrency test) and is null once
  // finished.
  EXPECT_TRUE(done["poll_after_seconds"].is_null());
  EXPECT_EQ(generate(ana, second, "chave-segunda-trilha")["status"], "SUCCEEDED");

  json lesson = pending(ana, first);
  ASSERT_TRUE(lesson.is_object());
  EXPECT_NE(lesson["content_md"].get<std::string>().find("Fonte: notas.md"), std::string::npos);
  EXPECT_FALSE(lesson["questions"].empty());
  // The lesson has at least one and at most four questions, and a new track's lesson starts at
  // level 1.
  EXPECT_LE(lesson["questions"].size(), 4u);
  EXPECT_EQ(lesson["level"], 1);
  EXPECT_TRUE(lesson["answered_at"].is_null());
  json twin = pending(ana, second);
  // Only content fields are compared. Ids and track ids differ between the two tracks, but the
  // same sources and server date must yield the same text, figures, questions and date.
  for (const char* field : {"title", "content_md", "figuras", "questions", "lesson_date"}) {
    EXPECT_EQ(lesson[field], twin[field]) << field;
  }

  auto track = ana.get("/study/tracks/by-id/" + first["id"].get<std::string>()).body;
  EXPECT_EQ(track["lessons_generated"], 1);
  auto concepts = ana.get("/study/tracks/by-id/" + first["id"].get<std::string>() + "/knowledge")
                      .body["concepts"];
  ASSERT_FALSE(concepts.empty());
  // Generation also stores the lesson's concepts, so every question's concept must name one of the
  // track's known concepts.
  for (const json& question : lesson["questions"]) {
    bool known = std::any_of(concepts.begin(), concepts.end(),
                             [&](const json& c) { return c["name"] == question["concept"]; });
    EXPECT_TRUE(known) << question["concept"];
  }
  // No answers have been given yet, so the first concept has had no opportunities.
  EXPECT_EQ(concepts[0]["opportunities"], 0);
  EXPECT_EQ(concepts[0]["track_id"], first["id"]);
  auto history = ana.get("/study/tracks/by-id/" + first["id"].get<std::string>() + "/lessons?limit=30");
  // The history holds exactly the one lesson just generated.
  ASSERT_EQ(history.body.size(), 1u);
  EXPECT_EQ(history.body[0]["id"], lesson["id"]);
}

TEST_F(LessonGenerationTest, ATrackWithoutSourcesGetsALessonFromItsTitleAndTopicThatSaysSo) {
  json track = create_track(ana, "Fotossíntese");
  EXPECT_EQ(generate(ana, track, "chave-sem-fontes")["status"], "SUCCEEDED");
  std::string content = pending(ana, track)["content_md"];
  // With no sources the content must say so and carry no "Fonte:" citation.
  EXPECT_NE(content.find("sem fontes suas"), std::string::npos);
  EXPECT_EQ(content.find("Fonte:"), std::string::npos);
}

// Seconds to move the server clock so that its local time reads the given
// hour and minute `days` days later.
std::int64_t seconds_to(ApiClient& client, int days, int hour, int minute) {
  // The server clock is the host clock plus a test offset. The helper rebuilds the server's local
  // time from both, takes the seconds already gone today, and adds the target days, hour and
  // minute. Example: at server time 15:20:00 with days 1 and 06:30, it computes 86400 − 55200 +
  // 23400 = 54600 s, which is 06:30 the next day.
  auto clock = client.get("/_test/clock").body;
  auto now = static_cast<std::time_t>(std::time(nullptr) + clock["offset_seconds"].get<std::int64_t>());
  std::tm local{};
  localtime_r(&now, &local);
  std::int64_t into_day = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
  return days * 86400 - into_day + hour * 3600 + minute * 60;
}

// Lists up to 30 of the track's lessons.
std::vector<json> track_lessons(ApiClient& client, const json& track) {
  return client.get("/study/tracks/by-id/" + track["id"].get<std::string>() + "/lessons?limit=30").body;
}

// Each active track gets a lesson of its own every day from 7h, started by
// reading the tracks, once a day however often they are read; a track made
// today and a paused one wait.
TEST_F(LessonGenerationTest, EachActiveTrackGetsTheDaysLessonOnItsOwnFromSevenOnce) {
  json daily = create_track(ana, "Logaritmos");
  json paused = create_track(ana, "Pausada");
  ASSERT_EQ(ana.patch("/study/tracks/by-id/" + paused["id"].get<std::string>(), {{"status", "PAUSED"}}).status, 200);
  const std::string list = "/study/tracks/" + ana.account().user_id;
  // Reading the track list is what starts the daily generations. wait_idle lets them finish before
  // lessons are counted.
  auto read_tracks_and_settle = [&] {
    ASSERT_EQ(ana.get(list).status, 200);
    ASSERT_TRUE(server.api().operations().wait_idle(20s));
  };

  read_tracks_and_settle();  // made today: its first lesson is the page's to ask for
  EXPECT_TRUE(track_lessons(ana, daily).empty());

  // Moves the clock to 06:30 of the next day, which is still before the 7h threshold.
  ana.post("/_test/clock", {{"advance_seconds", seconds_to(ana, 1, 6, 30)}});
  read_tracks_and_settle();
  EXPECT_TRUE(track_lessons(ana, daily).empty()) << "before 7h";

  // 45 more minutes makes it 07:15. The server's date is read now, so the lesson date can be
  // checked against it.
  ana.post("/_test/clock", {{"advance_seconds", 45 * 60}});
  std::string tomorrow = ana.get("/_test/clock").body["today"];
  read_tracks_and_settle();
  // A second read on the same day must not add a second lesson.
  read_tracks_and_settle();
  auto lessons = track_lessons(ana, daily);
  ASSERT_EQ(lessons.size(), 1u);
  EXPECT_EQ(lessons[0]["lesson_date"], tomorrow);
  EXPECT_FALSE(lessons[0]["questions"].empty());
  // The paused track gets nothing, even past 7h.
  EXPECT_TRUE(track_lessons(ana, paused).empty());

  // One full day later, at 07:15 again, a second lesson is due.
  ana.post("/_test/clock", {{"advance_seconds", 86400}});
  read_tracks_and_settle();
  EXPECT_EQ(track_lessons(ana, daily).size(), 2u) << "the next day brings the next lesson";
}

// A model endpoint on 127.0.0.1 that answers after a delay, so a
// generation stays active long enough for the test to act on it.
class SlowModel {
public:
  // Each chat-completions request sleeps for the delay and then replies with the given status and
  // JSON body. The port is any free one on loopback. The constructor spins until the server is
  // running, so options() never points at a port that is not yet listening.
  SlowModel(std::chrono::milliseconds delay, json answer, int status = 200) {
    server_.Post("/v1/chat/completions",
                 [delay, answer, status](const httplib::Request&, httplib::Response& response) {
                   std::this_thread::sleep_for(delay);
                   response.status = status;
                   response.set_content(answer.dump(), "application/json");
                 });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
  }
  // stop() must come before join(), because listen_after_bind blocks the thread until the server
  // is stopped.
  ~SlowModel() {
    server_.stop();
    thread_.join();
  }

  // Points the server's assistant model at this endpoint. The model name "modelo-teste" is what an
  // operation reports as its engine when the model's lesson is accepted.
  TestServerOptions options() const {
    TestServerOptions options;
    options.assistant.model = {.base_url = "http://127.0.0.1:" + std::to_string(port_) + "/v1",
                               .model = "modelo-teste"};
    return options;
  }

private:
  httplib::Server server_;
  int port_ = 0;
  // Runs the blocking listen loop; it is joined in the destructor.
  std::thread thread_;
};

// Wraps a lesson the way a chat model replies: the lesson JSON is serialised into the message's
// content string.
json completion(const json& content) {
  return {{"choices", {{{"message", {{"role", "assistant"}, {"content", content.dump()}}}}}}};
}

TEST(LessonGenerationStarts, ConcurrentStartsShareOneOperationAndASecondKeyIsToldWhichOneRuns) {
  // The 800 ms delay keeps the generation running while the duplicate and conflicting starts
  // arrive. The empty "choices" carries no lesson, so the local engine must write it.
  SlowModel model(800ms, {{"choices", json::array()}});
  TestServer server(model.options());
  ApiClient ana{server, server.sign_up("Ana")};
  json track = create_track(ana, "Logaritmos");

  // A double click: the same key twice at once.
  auto start = [&](std::string key) {
    // Each thread gets its own client on Ana's account, so the two requests really are in flight
    // together.
    ApiClient client{server, ana.account()};
    return client.post(generation_path(track), {{"idempotency_key", key}});
  };
  auto a = std::async(std::launch::async, start, "chave-dupla-123");
  auto b = std::async(std::launch::async, start, "chave-dupla-123");
  Reply first = a.get();
  Reply second = b.get();
  ASSERT_EQ(first.body["operation_id"], second.body["operation_id"]);
  // Of the two starts with the same key, one creates the operation (202) and the other joins it
  // (200). Which is which depends on timing, hence the min and max.
  EXPECT_EQ(std::min(first.status, second.status), 200);
  EXPECT_EQ(std::max(first.status, second.status), 202);
  std::string id = first.body["operation_id"];
  EXPECT_EQ(first.body["poll_after_seconds"], 2);

  // Another request while it runs: 409 with the running operation.
  auto other = ana.post(generation_path(track), {{"idempotency_key", "outra-chave-456"}});
  // A different key while one generation runs is refused with 409. The detail names the running
  // operation and its track, and GET on the same path reports that operation as the latest.
  ASSERT_EQ(other.status, 409);
  EXPECT_EQ(other.body["detail"]["operation_id"], id);
  EXPECT_EQ(other.body["detail"]["track_id"], track["id"]);
  auto latest = ana.get(generation_path(track));
  EXPECT_EQ(latest.body["operation_id"], id);

  json done = wait_finished(ana, id);
  EXPECT_EQ(done["status"], "SUCCEEDED");
  // The model's answer had no lesson: the local engine wrote it.
  EXPECT_EQ(done["result"]["engine"], "local");
  // Three start requests produced a single lesson.
  EXPECT_EQ(ana.get("/study/tracks/by-id/" + track["id"].get<std::string>()).body["lessons_generated"], 1);

  // Once it has finished, a new key starts a new generation.
  auto next = ana.post(generation_path(track), {{"idempotency_key", "chave-seguinte-789"}});
  // After the first finishes, a new key creates a new operation with a new id.
  EXPECT_EQ(next.status, 202);
  EXPECT_NE(next.body["operation_id"], id);
  wait_finished(ana, next.body["operation_id"]);
}

TEST(LessonGenerationStarts, ACancelledGenerationFailsAndResumesUnderTheSameId) {
  // The 600 ms delay keeps the operation running long enough for the cancel to reach it.
  SlowModel model(600ms, {{"choices", json::array()}});
  TestServer server(model.options());
  ApiClient ana{server, server.sign_up("Ana")};
  json track = create_track(ana, "Logaritmos");
  std::string id = ana.post(generation_path(track), {{"idempotency_key", "chave-cancelar"}})
                       .body["operation_id"];
  // Cancel answers with the operation itself, already FAILED and carrying an error message.
  auto cancelled = ana.post("/study/operations/" + id + "/cancel");
  ASSERT_EQ(cancelled.status, 200);
  EXPECT_EQ(cancelled.body["status"], "FAILED");
  EXPECT_TRUE(cancelled.body["error"]["message"].is_string());
  // The user retries once the stopped work has wound down.
  ASSERT_TRUE(server.api().operations().wait_idle(5s));

  // Resume reuses the cancelled operation's id instead of creating a new one, and runs it to
  // success.
  auto resumed = ana.post("/study/operations/" + id + "/resume");
  ASSERT_EQ(resumed.status, 200);
  EXPECT_EQ(resumed.body["operation_id"], id);
  EXPECT_EQ(wait_finished(ana, id)["status"], "SUCCEEDED");
  // The cancelled run wrote no lesson, so only the resumed run is counted.
  EXPECT_EQ(ana.get("/study/tracks/by-id/" + track["id"].get<std::string>()).body["lessons_generated"], 1);

  ApiClient bia{server, server.sign_up("Bia")};
  // Operations belong to their owner: another user gets 404 on read, resume and cancel alike.
  EXPECT_EQ(bia.get("/study/operations/" + id).status, 404);
  EXPECT_EQ(bia.post("/study/operations/" + id + "/resume").status, 404);
  EXPECT_EQ(bia.post("/study/operations/" + id + "/cancel").status, 404);
}

TEST(LessonGenerationModel, TheModelWritesWhenItsLessonFitsAndTheLocalEngineTakesOverOtherwise) {
  // A lesson in the stored shape, with one question whose answer_index 1 points at "3" among three
  // options.
  const json model_lesson{
      {"title", "Logaritmos pelo modelo"},
      {"content_md", "## Ideia\nO logaritmo é um expoente: $\\log_2 8 = 3$."},
      {"figuras", json::array()},
      {"questions",
       {{{"prompt", "Quanto vale $\\log_2 8$?"},
         {"options", {"2", "3", "4"}},
         {"answer_index", 1},
         {"explanation", "Porque $2^3 = 8$."},
         {"bloom", "aplicar"},
         {"concept", "logaritmo"}}}},
      {"concepts", {{{"name", "logaritmo"}, {"parents", {"potência"}}}}}};
  json out_of_range = model_lesson;
  // Index 7 lies outside the three options, so this lesson must be rejected.
  out_of_range["questions"][0]["answer_index"] = 7;
  struct Case {
    std::string name;
    json answer;
    int status;
    std::string engine;
  };
  // Only a well-formed lesson keeps the model as the engine. A bad answer key, non-JSON text or an
  // HTTP 500 all hand the lesson to the local engine, and the generation still succeeds.
  const std::vector<Case> cases{
      {"a lesson in the shape", completion(model_lesson), 200, "modelo-teste"},
      {"an answer key outside the options", completion(out_of_range), 200, "local"},
      {"text that is not JSON", {{"choices", {{{"message", {{"content", "não sei"}}}}}}}, 200, "local"},
      {"a server error", {{"error", "falhou"}}, 500, "local"},
  };
  for (const Case& c : cases) {
    // Each case gets its own model endpoint and server, so the cases that share a key through
    // status 200 never meet.
    SlowModel model(0ms, c.answer, c.status);
    TestServer server(model.options());
    ApiClient ana{server, server.sign_up("Ana")};
    json track = create_track(ana, "Logaritmos");
    json done = generate(ana, track, "chave-modelo-" + std::to_string(c.status));
    ASSERT_EQ(done["status"], "SUCCEEDED") << c.name;
    EXPECT_EQ(done["result"]["engine"], c.engine) << c.name;
    json lesson = pending(ana, track);
    // The model's title appears exactly when the model was the engine. Either way the stored
    // lesson has questions.
    EXPECT_EQ(lesson["title"] == "Logaritmos pelo modelo", c.engine == "modelo-teste") << c.name;
    EXPECT_FALSE(lesson["questions"].empty()) << c.name;
  }
}

}  // namespace
}  // namespace tevra::test_support
