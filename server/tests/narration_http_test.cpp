// Lesson narration over real HTTP: the operation's states, the chapters'
// Ogg Opus audio, a voice that fails, a missing voice, and lessons of other
// accounts. A stand-in voice program keeps most tests fast; one test runs
// the real espeak-ng.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "common/ids.hpp"
#include "support/api_client.hpp"
#include "support/test_server.hpp"
#include "voice/speech.hpp"

namespace tevra {
namespace {

using test_support::ApiClient;
using test_support::TestServer;
using test_support::TestServerOptions;

// An opening line and two "# " headings give three spoken sections; with the recap chapter these
// make the four parts the tests expect. The formulas check that LaTeX is read as words.
constexpr std::string_view kLessonText =
    "Hoje veremos frações.\n# Frações\nA razão $\\frac{a}{b}$ compara partes.\n"
    "# Potências\nO quadrado de x é $x^2$.\n";

// A lesson row as the lesson writer stores it.
std::string add_lesson(TestServer& server, const std::string& user_id,
                       std::string_view content = kLessonText) {
  // Both rows are inserted directly with fresh ids, so the lesson exists without running
  // generation.
  std::string track_id = common::random_uuid();
  std::string lesson_id = common::random_uuid();
  std::string now = server.api().clock().iso_now();
  server.api().database().write([&](storage::Connection& connection) {
    connection
        .prepare(
            "INSERT INTO study_tracks (id, user_id, title, status, level, max_level_reached, "
            "questions_per_lesson, created_at) VALUES (?, ?, 'Matemática', 'ACTIVE', 1, 1, 3, ?)")
        .bind_all(track_id, user_id, now)
        .run();
    connection
        .prepare(
            "INSERT INTO study_lessons (id, track_id, user_id, lesson_date, title, level, "
            "content_md, engine, created_at) VALUES (?, ?, ?, '2026-01-01', 'Frações e potências', "
            "1, ?, 'local', ?)")
        .bind_all(lesson_id, track_id, user_id, content, now)
        .run();
  });
  return lesson_id;
}

// A folder with a stand-in voice: a program that reads the text and answers
// a short WAV of a tone, after a pause so progress can be watched.
class FakeVoice {
public:
  // Writes a shell script that discards its input and pauses 0.2 s so that polling can see the
  // intermediate states. It then prints the tone file, or exits with status 3 when fails is set.
  explicit FakeVoice(bool fails = false) {
    folder_ = std::filesystem::temp_directory_path() / ("tevra-voice-" + common::random_uuid());
    std::filesystem::create_directories(folder_);
    write_wav(folder_ / "tone.wav");
    program_ = folder_ / "voice";
    std::ofstream script(program_);
    script << "#!/bin/sh\ncat > /dev/null\nsleep 0.2\n"
           << (fails ? "exit 3\n" : "cat '" + (folder_ / "tone.wav").string() + "'\n");
    script.close();
    // owner_all replaces the file's permissions with read, write and execute for the owner, which
    // lets the server run the script.
    std::filesystem::permissions(program_, std::filesystem::perms::owner_all);
  }
  // Removes the whole folder, script and tone together, when the voice goes out of scope.
  ~FakeVoice() { std::filesystem::remove_all(folder_); }
  const std::filesystem::path& program() const { return program_; }

private:
  // Writes the value little-endian, low byte first, as WAV header fields are laid out.
  static void put32(std::ofstream& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>(value >> (8 * i) & 0xff));
  }
  static void put16(std::ofstream& out, std::uint16_t value) {
    out.put(static_cast<char>(value & 0xff));
    out.put(static_cast<char>(value >> 8));
  }
  // Builds a 44-byte PCM header followed by half a second of 16-bit mono audio at 22050 Hz. That
  // is 11025 samples and 22050 data bytes, so the RIFF size is 36 + 22050.
  static void write_wav(const std::filesystem::path& path) {
    constexpr std::uint32_t kRate = 22050;
    constexpr std::uint32_t kSamples = kRate / 2;
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    put32(out, 36 + kSamples * 2);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, kRate);
    // Byte rate is the sample rate times 2 bytes per sample for one channel, 44100; block align 2
    // and 16 bits per sample follow.
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, kSamples * 2);
    // A square wave that flips sign every 25 samples, a period of 50 samples, which at 22050 Hz is
    // 441 Hz. Samples 0 to 24 are -8000 and samples 25 to 49 are +8000.
    for (std::uint32_t i = 0; i < kSamples; ++i) {
      put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * ((i / 25) % 2 ? 1 : -1))));
    }
  }
  std::filesystem::path folder_;
  std::filesystem::path program_;
};

TestServerOptions with_voice(const std::filesystem::path& program) {
  TestServerOptions options;
  options.assistant.speech_program = program;
  return options;
}

// Polls the record until it leaves the in-progress states, keeping every
// status seen in order.
nlohmann::json wait_ready(ApiClient& api, const std::string& path,
                          std::vector<std::string>& statuses) {
  // Polls every 20 ms for up to 120 s. A status equal to the last one recorded is not added again,
  // so the vector holds the sequence of distinct states. A missing status is recorded as an empty
  // string. On timeout it adds a non-fatal failure and returns null.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (std::chrono::steady_clock::now() < deadline) {
    auto record = api.get(path).body;
    std::string status = record["status"].is_string() ? record["status"].get<std::string>() : "";
    if (statuses.empty() || statuses.back() != status) statuses.push_back(status);
    if (status == "READY" || status == "ERROR") return record;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ADD_FAILURE() << "narration never finished";
  return nullptr;
}

TEST(NarrationHttp, PreparesChaptersThroughTheOperationStatesAndServesOggOpus) {
  FakeVoice voice;
  TestServer server(with_voice(voice.program()));
  ApiClient api(server, server.sign_up());
  std::string lesson = add_lesson(server, api.account().user_id);
  std::string path = "/study/lessons/" + lesson + "/narration";

  // Before any request the lesson reports narration as enabled but with no operation, so status
  // and operation id are both null.
  auto before = api.get(path);
  ASSERT_EQ(before.status, 200);
  EXPECT_EQ(before.body["enabled"], true);
  EXPECT_TRUE(before.body["status"].is_null());
  EXPECT_TRUE(before.body["operation_id"].is_null());

  auto prepared = api.post(path);
  ASSERT_EQ(prepared.status, 202) << prepared.body.dump();
  EXPECT_EQ(prepared.body["status"], "QUEUED");
  EXPECT_EQ(prepared.body["total_parts"], 4);

  // Seeded with QUEUED so that a first poll still seeing QUEUED is not recorded twice.
  std::vector<std::string> statuses{"QUEUED"};
  auto record = wait_ready(api, path, statuses);
  EXPECT_EQ(record["status"], "READY");
  EXPECT_EQ(statuses.back(), "READY");
  EXPECT_NE(std::find(statuses.begin(), statuses.end(), "SYNTHESIZING"), statuses.end());
  // Each recorded status must sit strictly later in this order than the one before it, though
  // states may be skipped. QUEUED then SYNTHESIZING gives 2 - 0 > 0, while SYNTHESIZING then
  // SCRIPTING gives -1 and fails.
  const std::vector<std::string> order{"QUEUED", "SCRIPTING", "SYNTHESIZING", "READY"};
  for (std::size_t i = 1; i < statuses.size(); ++i) {
    auto now = std::find(order.begin(), order.end(), statuses[i]);
    auto then = std::find(order.begin(), order.end(), statuses[i - 1]);
    EXPECT_GT(now - then, 0) << statuses[i - 1] << " then " << statuses[i];
  }
  EXPECT_EQ(record["completed_parts"], 4);
  ASSERT_EQ(record["chapters"].size(), 4u);
  EXPECT_EQ(record["chapters"][1]["title"], "Frações");
  // The chapter's formula $\frac{a}{b}$ is spoken as "a sobre b", and the heading text has become
  // the chapter's title.
  EXPECT_EQ(record["chapters"][1]["text"], "A razão a sobre b compara partes.");

  std::string audio = path + "/" + record["operation_id"].get<std::string>() + "/audio/";
  auto client = server.client();
  // Index 3 is the last of the four chapters. The raw client is used here so that the Content-Type
  // header can be read.
  auto chapter = client.Get("/api/v1" + audio + "3", test_support::bearer(api.account().token));
  ASSERT_TRUE(chapter);
  ASSERT_EQ(chapter->status, 200);
  EXPECT_EQ(chapter->get_header_value("Content-Type"), "audio/ogg");
  // OggS opens every Ogg page and OpusHead is the Opus identification header, so the WAV the voice
  // printed is served as Ogg Opus.
  EXPECT_EQ(chapter->body.substr(0, 4), "OggS");
  EXPECT_NE(chapter->body.find("OpusHead"), std::string::npos);
  // Each of these gives 404: one past the last chapter, a negative number, a non-number, and a
  // value beyond 32-bit range.
  for (std::string bad : {"4", "-1", "x", "99999999999"}) {
    EXPECT_EQ(api.get(audio + bad).status, 404) << bad;
  }
}

TEST(NarrationHttp, AFailingVoiceEndsInErrorWithAMessage) {
  FakeVoice voice(/*fails=*/true);
  TestServer server(with_voice(voice.program()));
  ApiClient api(server, server.sign_up());
  std::string path = "/study/lessons/" + add_lesson(server, api.account().user_id) + "/narration";
  ASSERT_EQ(api.post(path).status, 202);
  std::vector<std::string> statuses;
  auto record = wait_ready(api, path, statuses);
  EXPECT_EQ(record["status"], "ERROR");
  EXPECT_EQ(record["error"]["message"], "Não foi possível gerar o áudio da aula. Tente novamente.");
  // A failed operation serves no chapter audio.
  EXPECT_EQ(api.get(path + "/" + record["operation_id"].get<std::string>() + "/audio/0").status,
            404);
}

TEST(NarrationHttp, WithoutTheVoiceNarrationIsOffWithItsReason) {
  // Pointing the voice at a path that does not exist turns narration off: GET still answers 200
  // with enabled false and a reason, and POST is refused with 409.
  TestServer server(with_voice("/nonexistent/espeak-ng"));
  ApiClient api(server, server.sign_up());
  std::string path = "/study/lessons/" + add_lesson(server, api.account().user_id) + "/narration";
  auto record = api.get(path);
  ASSERT_EQ(record.status, 200);
  EXPECT_EQ(record.body["enabled"], false);
  EXPECT_EQ(record.body["reason"],
            "A voz das aulas precisa do espeak-ng, que não está instalado neste computador.");
  auto refused = api.post(path);
  EXPECT_EQ(refused.status, 409);
}

TEST(NarrationHttp, AnotherAccountsLessonIsNotFound) {
  FakeVoice voice;
  TestServer server(with_voice(voice.program()));
  ApiClient ana(server, server.sign_up("Ana"));
  ApiClient bia(server, server.sign_up("Bia"));
  std::string path = "/study/lessons/" + add_lesson(server, ana.account().user_id) + "/narration";
  auto prepared = ana.post(path);
  ASSERT_EQ(prepared.status, 202);
  std::vector<std::string> statuses;
  auto record = wait_ready(ana, path, statuses);
  std::string audio = path + "/" + record["operation_id"].get<std::string>() + "/audio/0";
  EXPECT_EQ(bia.get(path).status, 404);
  EXPECT_EQ(bia.post(path).status, 404);
  EXPECT_EQ(bia.get(audio).status, 404);
  // An unknown lesson id gives its caller the same 404 that the other account gets for a real one.
  EXPECT_EQ(ana.get("/study/lessons/no-such-lesson/narration").status, 404);
}

// The real voice: a lesson spoken by espeak-ng, with the figures of speed
// and size printed for the record.
TEST(NarrationHttp, EspeakSpeaksALessonFasterThanItsAudioLasts) {
  // Skipped, not failed, where espeak-ng cannot be found, because this test runs the real program
  // under the default options.
  if (!voice::find_program("espeak-ng")) GTEST_SKIP() << "espeak-ng is not installed";
  TestServer server;
  ApiClient api(server, server.sign_up());
  std::string content;
  // Three headed parts of eight long sentences each, enough text for the spoken audio to exceed 30
  // s.
  for (int chapter = 1; chapter <= 3; ++chapter) {
    content += "# Parte " + std::to_string(chapter) + "\n";
    for (int i = 0; i < 8; ++i) {
      content += "Quando dividimos $\\frac{a}{b}$ por um número, a razão muda de valor, e o "
                 "quadrado $x^2$ cresce mais depressa que o próprio número.\n";
    }
  }
  std::string path =
      "/study/lessons/" + add_lesson(server, api.account().user_id, content) + "/narration";
  ASSERT_EQ(api.post(path).status, 202);
  std::vector<std::string> statuses;
  auto record = wait_ready(api, path, statuses);
  ASSERT_EQ(record["status"], "READY") << record.dump();
  // The figures are read from the stored operation's result, found by account and operation id.
  auto narration = server.api().operations().find(api.account().user_id,
                                                  record["operation_id"].get<std::string>());
  ASSERT_TRUE(narration);
  double audio_seconds = narration->result["audio_seconds"];
  double synthesis_seconds = narration->result["synthesis_seconds"];
  double bytes = narration->result["bytes"];
  EXPECT_GT(audio_seconds, 30);
  // Synthesis must take less time than the audio it produces lasts.
  EXPECT_LT(synthesis_seconds, audio_seconds);
  // For example, 6 s of synthesis for 60 s of audio prints 6 s per audio minute.
  std::cout << "narration: " << audio_seconds << " s of audio, " << synthesis_seconds
            << " s of synthesis (" << synthesis_seconds / (audio_seconds / 60)
            << " s per audio minute), " << bytes / (audio_seconds / 60) << " bytes per minute\n";
}

}  // namespace
}  // namespace tevra
