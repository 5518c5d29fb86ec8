// Speech over real HTTP: espeak-ng's audio as a complete WAV file, the text
// kept away from any shell, and the refusals for empty, huge or impossible
// requests.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "support/test_server.hpp"
#include "voice/speech.hpp"

namespace tevra::test_support {
namespace {

using nlohmann::json;

// Reads the four bytes at the offset as a little-endian unsigned number, the byte order of WAV
// size fields. The loop starts at the highest byte and shifts each earlier byte in below it, so
// bytes 24 00 00 00 give 36.
std::uint32_t le32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// Posts the JSON body to the speech endpoint with the account's bearer token. The result is empty
// when the request itself fails, so callers assert on it before reading the status or body.
httplib::Result speak(const TestServer& server, const TestAccount& account, const json& body) {
  return server.client().Post("/api/v1/chat/tts", bearer(account.token), body.dump(),
                              "application/json");
}

class SpeechTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Skips these tests, rather than failing them, when espeak-ng cannot be found. The unavailable
    // case below is a plain test, so it still runs on such machines.
    if (!voice::find_program("espeak-ng")) GTEST_SKIP() << "espeak-ng is not installed";
  }
};

TEST_F(SpeechTest, AnswersACompleteWavFileOfTheSpokenText) {
  TestServer server;
  TestAccount ana = server.sign_up();
  EXPECT_EQ(json_of(server.client().Get("/api/v1/chat/tts/status", bearer(ana.token))),
            json({{"enabled", true}}));
  auto result = speak(server, ana, {{"text", "Olá! Sua tarefa **Revisar relatório** foi criada."}});
  ASSERT_TRUE(result);
  ASSERT_EQ(result->status, 200);
  EXPECT_EQ(result->get_header_value("Content-Type"), "audio/wav");
  const std::string& wav = result->body;
  ASSERT_GT(wav.size(), 44u + 8000u);  // well over a header: real samples
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(wav.substr(8, 4), "WAVE");
  // A RIFF file stores its size less the eight bytes of its tag and size field, so this holds only
  // when the whole file arrived.
  EXPECT_EQ(le32(wav, 4), wav.size() - 8);
  auto data = wav.find("data");
  ASSERT_NE(data, std::string::npos);
  // The data chunk's length must cover every byte after its tag and four-byte length, so the
  // samples run to the end of the body.
  EXPECT_EQ(le32(wav, data + 4), wav.size() - data - 8);
}

TEST_F(SpeechTest, TextThatLooksLikeShellCommandsIsOnlySpoken) {
  TestServer server;
  TestAccount ana = server.sign_up();
  auto canary = std::filesystem::temp_directory_path() / "tevra-speech-canary";
  std::filesystem::remove(canary);
  // Command substitution, backticks and a chained command each try to create the canary if a shell
  // ever sees the text.
  std::string text = "$(touch " + canary.string() + "); `touch " + canary.string() +
                     "` && touch " + canary.string();
  auto result = speak(server, ana, {{"text", text}});
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200);
  // The file is still absent after a successful answer, so the text reached the speech program as
  // data.
  EXPECT_FALSE(std::filesystem::exists(canary));
}

TEST_F(SpeechTest, EmptyHugeAndMistypedTextsAreRefusedWithTheirMessages) {
  TestServer server;
  TestAccount ana = server.sign_up();
  struct Case {
    json body;
    std::string msg;
  };
  const Case cases[] = {
      {{{"text", "   "}}, "Informe um texto para falar."},
      {{{"text", std::string(8001, 'a')}}, "O texto para fala pode ter até 8.000 caracteres."},
      {{{"text", 42}}, "Deve ser um texto: text."},
      {json::object(), "Campo obrigatório: text."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg);
    auto result = speak(server, ana, c.body);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 422);
    EXPECT_EQ(json_of(result)["detail"][0]["msg"], c.msg);
  }
  auto at_limit = speak(server, ana, {{"text", std::string(8000, 'a')}});
  // Exactly 8000 characters sits at the limit and must not be refused as invalid; any other status
  // passes.
  EXPECT_NE(at_limit->status, 422);
}

TEST(SpeechUnavailableTest, WithoutTheProgramStatusSaysSoAndSpeechAnswers503) {
  // Points the speech program at a path that does not exist, so this test needs no espeak-ng
  // install.
  TestServer server({.assistant = {.model = {}, .speech_program = "/nonexistent/espeak-ng"}});
  TestAccount ana = server.sign_up();
  EXPECT_EQ(json_of(server.client().Get("/api/v1/chat/tts/status", bearer(ana.token))),
            json({{"enabled", false}}));
  auto result = speak(server, ana, {{"text", "Olá"}});
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 503);
  // The 422 refusals carry a list of messages as detail, while this one carries a single string.
  EXPECT_TRUE(json_of(result)["detail"].is_string());
}

}  // namespace
}  // namespace tevra::test_support
