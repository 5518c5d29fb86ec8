// Voice transcription over real HTTP: the recording goes to a fake
// OpenAI-compatible transcription endpoint on loopback, and every way the
// request or the endpoint can fail gets its status and a text for the user.

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "support/fake_upstream.hpp"
#include "support/test_server.hpp"
#include "voice/routes.hpp"

namespace tevra::test_support {
namespace {

using nlohmann::json;

// How a FakeTranscription answers: JSON text padded with spaces, status 500, an HTML body, or no
// answer until it is released or ten seconds pass.
enum class Behaviour { answer, fail, garbage, hang };

// A transcription endpoint that answers as told and keeps what it received.
class FakeTranscription {
public:
  // The route calls answer for each POST; upstream_ is built after the state that answer reads.
  explicit FakeTranscription(Behaviour behaviour)
      : behaviour_(behaviour), upstream_([this](httplib::Server& server) {
          server.Post("/v1/audio/transcriptions",
                      [this](const httplib::Request& request, httplib::Response& response) {
                        answer(request, response);
                      });
        }) {}
  // Lets a hanging answer go, so the server can stop.
  ~FakeTranscription() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    // The destructor body runs before any member is destroyed, so a handler held in the hang case
    // wakes and returns, and the upstream's shutdown does not wait out the ten seconds.
    released_.notify_all();
  }

  // The route sits under /v1, so the server is given the URL up to there.
  std::string base_url() const { return upstream_.origin() + "/v1"; }
  std::vector<httplib::Request> received() {
    std::lock_guard lock(mutex_);
    // Returns a copy taken under the lock, so the test can read it while handlers may still be
    // running.
    return received_;
  }

private:
  void answer(const httplib::Request& request, httplib::Response& response) {
    std::unique_lock lock(mutex_);
    // Each request is kept before it is answered, so an empty list shows that nothing reached the
    // endpoint.
    received_.push_back(request);
    switch (behaviour_) {
      case Behaviour::answer:
        response.set_content(R"({"text": "  Comprar pão amanhã  "})", "application/json");
        break;
      case Behaviour::fail: response.status = 500; break;
      case Behaviour::garbage: response.set_content("<html>", "text/html"); break;
      case Behaviour::hang:
        // wait_for drops the lock while it waits, so received() and the destructor can take it.
        released_.wait_for(lock, std::chrono::seconds(10), [this] { return done_; });
        break;
    }
  }

  Behaviour behaviour_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool done_ = false;
  std::vector<httplib::Request> received_;
  FakeUpstream upstream_;  // last: stops before the state its handler uses goes
};

// Settings for a server that sends recordings to base_url; the default timeout is long, and the
// failure test passes 800 ms.
TestServerOptions with_endpoint(std::string base_url,
                                std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
  return {.transcription = {.base_url = std::move(base_url),
                            .model = "whisper-teste",
                            .api_key = "chave-secreta",
                            .timeout = timeout}};
}

// Sends one multipart part named by field, with the filename voice and the given type; the
// defaults make a well-formed request.
httplib::Result send_recording(const TestServer& server, std::string_view token,
                               const std::string& audio,
                               const std::string& type = "audio/webm;codecs=opus",
                               const std::string& field = "audio") {
  return server.client().Post("/api/v1/voice/transcribe", bearer(token),
                              httplib::MultipartFormDataItems{{field, audio, "voice", type}});
}

TEST(VoiceTranscriptionTest, TheRecordingGoesToTheEndpointAndItsTextComesBack) {
  FakeTranscription endpoint(Behaviour::answer);
  TestServer server(with_endpoint(endpoint.base_url()));
  TestAccount ana = server.sign_up();
  // 3004 bytes, four leading bytes and 3000 filler bytes, compared byte for byte when they arrive.
  const std::string audio = std::string("\x1a\x45\xdf\xa3", 4) + std::string(3000, '\x07');

  auto result = send_recording(server, ana.token, audio);
  ASSERT_TRUE(result);
  ASSERT_EQ(result->status, 200) << result->body;
  // The endpoint's text comes back with its surrounding spaces trimmed.
  EXPECT_EQ(json_of(result), (json{{"text", "Comprar pão amanhã"}}));

  auto received = endpoint.received();
  ASSERT_EQ(received.size(), 1u);
  const httplib::Request& request = received[0];
  EXPECT_EQ(request.get_header_value("Authorization"), "Bearer chave-secreta");
  ASSERT_TRUE(request.has_file("file"));
  auto file = request.get_file_value("file");
  EXPECT_EQ(file.content, audio);
  EXPECT_EQ(file.filename, "voice.webm");  // the endpoint reads the format from the name
  EXPECT_EQ(file.content_type, "audio/webm;codecs=opus");
  EXPECT_EQ(request.get_file_value("model").content, "whisper-teste");
  // The server adds the model from its settings and asks for Portuguese.
  EXPECT_EQ(request.get_file_value("language").content, "pt");

  // A recording at the recorder's own limit still goes through.
  auto largest = send_recording(server, ana.token, std::string(voice::kMaxRecordingBytes, 'a'),
                                "audio/mp4");
  ASSERT_TRUE(largest);
  EXPECT_EQ(largest->status, 200);
  // The filename follows the type: audio/mp4 gives voice.mp4.
  EXPECT_EQ(endpoint.received().back().get_file_value("file").filename, "voice.mp4");
}

TEST(VoiceTranscriptionTest, BadRequestsAreRefusedBeforeTheEndpointIsAsked) {
  FakeTranscription endpoint(Behaviour::answer);
  TestServer server(with_endpoint(endpoint.base_url()));
  TestAccount ana = server.sign_up();
  auto client = server.client();

  struct Refusal {
    std::string_view name;
    httplib::Result result;
    int status;
  };
  // Every request runs here, in order, as the array is built, and the loop below only reads the
  // results. The over-limit case sends kTranscribeBodyLimit + 1 bytes of audio alone, so the body
  // is past the limit whatever the multipart framing adds.
  Refusal refusals[] = {
      {"no audio field", send_recording(server, ana.token, "abc", "audio/webm", "arquivo"), 422},
      {"an empty recording", send_recording(server, ana.token, ""), 422},
      {"not audio", send_recording(server, ana.token, "{}", "application/json"), 415},
      {"a JSON body",
       client.Post("/api/v1/voice/transcribe", bearer(ana.token), R"({"audio":"x"})",
                   "application/json"),
       415},
      {"over the limit",
       send_recording(server, ana.token, std::string(voice::kTranscribeBodyLimit + 1, 'a')), 413},
      {"no token",
       client.Post("/api/v1/voice/transcribe",
                   httplib::MultipartFormDataItems{{"audio", "abc", "voice", "audio/webm"}}),
       401},
  };
  for (Refusal& refusal : refusals) {
    SCOPED_TRACE(std::string(refusal.name));
    ASSERT_TRUE(refusal.result);
    EXPECT_EQ(refusal.result->status, refusal.status);
    json detail = json_of(refusal.result)["detail"];
    // Validation errors (422) carry a list of detail entries located at body.audio; the other
    // refusals carry a single text.
    if (refusal.status == 422) {
      ASSERT_TRUE(detail.is_array());
      EXPECT_EQ(detail[0]["loc"], json::array({"body", "audio"}));
      EXPECT_TRUE(detail[0]["msg"].is_string());
    } else {
      EXPECT_TRUE(detail.is_string()) << detail;
    }
  }
  // A missing field is reported with type missing, which sets it apart from an empty recording.
  EXPECT_EQ(json_of(refusals[0].result)["detail"][0]["type"], "missing");
  // None of the refusals reached the endpoint.
  EXPECT_TRUE(endpoint.received().empty());
}

TEST(VoiceTranscriptionTest, WithoutAnEndpointTheServerSaysSo) {
  // The default options set no transcription endpoint.
  TestServer server;
  TestAccount ana = server.sign_up();
  auto result = send_recording(server, ana.token, "abc");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 503);
  EXPECT_EQ(json_of(result)["detail"], "A transcrição de voz não está configurada neste servidor.");
}

TEST(VoiceTranscriptionTest, AnEndpointThatFailsOrStallsGivesA502Promptly) {
  FakeTranscription failing(Behaviour::fail);
  FakeTranscription garbled(Behaviour::garbage);
  // The three fakes live through every case; only the server is made anew for each.
  FakeTranscription stalled(Behaviour::hang);
  const std::string unavailable =
      "Não foi possível transcrever a gravação agora. Tente novamente em instantes.";
  struct Case {
    std::string_view name;
    std::string base_url;
    std::string detail;
  };
  const Case cases[] = {
      {"an error status", failing.base_url(), unavailable},
      {"an answer that is not JSON", garbled.base_url(), unavailable},
      // Nothing listens on port 1 of the loopback: the connection is refused at once.
      {"no one listening", "http://127.0.0.1:1/v1", unavailable},
      {"no answer in time", stalled.base_url(),
       "O serviço de transcrição demorou demais para responder. Tente novamente."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    // An 800 ms timeout keeps the stalled case well under the 5 s bound checked below, while the
    // fake would hold its answer for ten seconds.
    TestServer server(with_endpoint(c.base_url, std::chrono::milliseconds(800)));
    TestAccount ana = server.sign_up();
    auto started = std::chrono::steady_clock::now();
    auto result = send_recording(server, ana.token, "abc");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 502);
    EXPECT_EQ(json_of(result)["detail"], c.detail);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  }
}

}  // namespace
}  // namespace tevra::test_support
