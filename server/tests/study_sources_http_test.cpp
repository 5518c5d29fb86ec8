// A track's sources over real HTTP: uploads of PDF, text and Markdown,
// addresses fetched from loopback servers, indexing to READY or ERROR,
// retry, removal, the refusals of bad input, and passages found without
// accents.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

#include "operations/texts.hpp"
#include "study/source_passages.hpp"
#include "study/texts.hpp"
#include "support/api_client.hpp"
#include "support/fake_upstream.hpp"
#include "support/pdf_fixture.hpp"
#include "support/test_server.hpp"

namespace tevra {
namespace {

using namespace std::chrono_literals;
using test_support::ApiClient;
using test_support::FakeUpstream;
using test_support::make_pdf;
using test_support::PdfPage;
using test_support::Reply;
using test_support::TestServer;
namespace texts = study::texts;

// A port that accepts connections and never answers.
class SilentPort {
public:
  // Binds to loopback with sin_port still zero, so the system picks a free port. Connections
  // complete in the listen backlog, but the code never accepts or replies, so a fetch can only end
  // by its own timeout.
  SilentPort() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(socket_, 8);
    // getsockname needs length set to the buffer size. It writes back the port the system chose.
    socklen_t length = sizeof address;
    ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
    // The port comes back in network byte order and is stored in host order for url().
    port_ = ntohs(address.sin_port);
  }
  ~SilentPort() { ::close(socket_); }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/aula"; }

private:
  // The listening descriptor, closed in the destructor.
  int socket_;
  int port_ = 0;
};

// Each test gets a fresh server, a signed-up account "Ana" and one track of hers. Every source
// request therefore goes to a track she owns.
class SourcesTest : public ::testing::Test {
protected:
  explicit SourcesTest(test_support::TestServerOptions options = {})
      : server(std::move(options)), ana(server, server.sign_up("Ana")) {
    track_id = create_track(ana, "Logaritmos");
  }

  // Throws instead of asserting because it also runs in the fixture constructor, where the
  // void-returning ASSERT macros cannot be used. The exception fails the test with the refused
  // body in its message.
  static std::string create_track(ApiClient& client, const std::string& title) {
    auto reply = client.post("/study/tracks/" + client.account().user_id,
                             {{"title", title}, {"topic", "funções exponenciais e logaritmos"}});
    if (reply.status != 201) throw std::runtime_error("track refused: " + reply.body.dump());
    return reply.body["id"];
  }

  // The path without the "/api/v1" prefix. upload adds that prefix itself because it uses the raw
  // HTTP client.
  std::string sources_path(const std::string& track) const {
    return "/study/tracks/by-id/" + track + "/sources";
  }

  // Sends a multipart form with a single item: field name part (normally "file"), file name name,
  // content type type.
  Reply upload(const std::string& name, const std::string& type, const std::string& bytes,
               const std::string& part = "file") {
    auto client = server.client();
    httplib::MultipartFormDataItems items{{part, bytes, name, type}};
    auto result = client.Post("/api/v1" + sources_path(track_id),
                              test_support::bearer(ana.account().token), items);
    // No HTTP response at all yields a default Reply.
    if (!result) return {};
    return {result->status, test_support::json_of(result)};
  }

  // The source once it leaves PROCESSING (or as it is after five seconds).
  nlohmann::json settled(const std::string& source_id) {
    // Polls the listing every 20 ms until the deadline.
    auto deadline = std::chrono::steady_clock::now() + 8s;
    while (true) {
      auto list = ana.get(sources_path(track_id));
      // Past the deadline a source is returned even if still PROCESSING, so the caller's status
      // check shows what it was stuck on.
      for (const auto& source : list.body["sources"]) {
        if (source["id"] == source_id &&
            (source["status"] != "PROCESSING" || std::chrono::steady_clock::now() > deadline)) {
          return source;
        }
      }
      // An id that never appears in the listing gives null.
      if (std::chrono::steady_clock::now() > deadline) return nullptr;
      std::this_thread::sleep_for(20ms);
    }
  }

  // Reads the database directly rather than over HTTP. It is scoped to Ana and this track, with at
  // most 50 passages.
  std::vector<study::SourcePassage> passages(const std::string& query) {
    return server.api().database().read([&](storage::Connection& connection) {
      return study::best_passages(connection, ana.account().user_id, track_id, query, 50);
    });
  }

  TestServer server;
  ApiClient ana;
  std::string track_id;
};

TEST_F(SourcesTest, APdfIsIndexedPageByPageAndFoundWithoutAccents) {
  std::string pdf = make_pdf({
      {{"Potências e raízes.", "A raiz quadrada de 16 é 4."}},
      {{"A função exponencial f(x) = 2^x cresce depressa.", "Ela nunca toca o eixo x."}},
      {{"O logaritmo é a operação inversa da exponenciação."}},
  });
  // The reply comes before indexing, hence PROCESSING here and the wait in settled.
  auto added = upload("aula.pdf", "application/pdf", pdf);
  ASSERT_EQ(added.status, 201) << added.body.dump();
  EXPECT_EQ(added.body["title"], "aula.pdf");
  EXPECT_EQ(added.body["status"], "PROCESSING");

  auto source = settled(added.body["source_id"]);
  EXPECT_EQ(source["status"], "READY") << source.dump();
  // One indexed page per PDF page given to make_pdf.
  EXPECT_EQ(source["meta"]["indexed_pages"], 3);
  EXPECT_EQ(source["error"], nullptr);

  // The query has no cedilla or tilde, yet matches "função", which appears only on page 2.
  auto found = passages("funcao");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].page, 2);
  EXPECT_NE(found[0].text.find("função exponencial"), std::string::npos);
  EXPECT_EQ(found[0].source_title, "aula.pdf");
  EXPECT_EQ(passages("logaritmo inverso")[0].page, 3);  // any word, best match first
  EXPECT_EQ(passages("").size(), 3u);                   // no words: every passage in order
}

TEST_F(SourcesTest, TextAndMarkdownHaveNoPagesAndKeepTheirWords) {
  auto text = upload("notas.txt", "text/plain", "Logaritmo natural: ln(e) = 1.\n");
  // Sent with an empty content type; the ".md" name is enough for it to be accepted.
  auto markdown =
      upload("resumo.md", "", "# Derivadas\n\nA **derivada** de [e^x](http://x.y) é e^x.\n");
  ASSERT_EQ(text.status, 201);
  ASSERT_EQ(markdown.status, 201);
  EXPECT_EQ(settled(text.body["source_id"])["status"], "READY");
  auto indexed = settled(markdown.body["source_id"]);
  EXPECT_EQ(indexed["status"], "READY");
  // Text sources have no pages, so the count is null and each passage's page is nullopt.
  EXPECT_EQ(indexed["meta"]["indexed_pages"], nullptr);

  auto found = passages("derivada");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].page, std::nullopt);
  // The Markdown is reduced to plain words: the "#" and "**" markers and the link target go, and
  // the blank line becomes a space.
  EXPECT_EQ(found[0].text, "Derivadas A derivada de e^x é e^x.");
}

TEST_F(SourcesTest, FilesThatAreNotWhatTheySayAreRefusedBeforeStoring) {
  struct Case {
    const char* name;
    const char* type;
    std::string bytes;
    int status;
    std::string_view detail;
  };
  const Case cases[] = {
      {"notas.pdf", "application/pdf", "apenas texto", 415, texts::kFileNotPdf},
      {"notas.txt", "text/plain", std::string("\x89PNG\r\n\x1a\n\0\0", 10), 415,
       texts::kFileNotText},
      {"notas.md", "text/markdown", "caf\xe9 em Latin-1", 415, texts::kFileNotText},
      {"programa.exe", "application/octet-stream", "MZ", 415, texts::kFileTypeRefused},
  };
  for (const auto& c : cases) {
    auto reply = upload(c.name, c.type, c.bytes);
    EXPECT_EQ(reply.status, c.status) << c.name;
    EXPECT_EQ(reply.body["detail"], c.detail) << c.name;
  }
  // An empty file and a form without a "file" field get 422, not 415.
  EXPECT_EQ(upload("vazio.txt", "text/plain", "").status, 422);
  EXPECT_EQ(upload("notas.txt", "text/plain", "texto", "outro").status, 422);
  // None of the refused uploads left a source behind.
  EXPECT_TRUE(ana.get(sources_path(track_id)).body["sources"].empty());
}

TEST_F(SourcesTest, BrokenPdfsEndInErrorAndATextlessOneIsReadyWithANote) {
  auto locked =
      upload("protegido.pdf", "application/pdf", make_pdf({{{"segredo"}}}, {.locked = true}));
  auto damaged = upload("quebrado.pdf", "application/pdf", "%PDF-1.4\n1 0 obj\n<< /Type");
  // Two pages with no lines, so there is no text layer.
  auto scanned = upload("escaneado.pdf", "application/pdf", make_pdf({{}, {}}));

  auto locked_source = settled(locked.body["source_id"]);
  EXPECT_EQ(locked_source["status"], "ERROR");
  EXPECT_EQ(locked_source["error"]["message"], texts::kPdfLocked);
  EXPECT_EQ(locked_source["error"]["action"], texts::kPdfLockedAction);

  auto damaged_source = settled(damaged.body["source_id"]);
  EXPECT_EQ(damaged_source["status"], "ERROR");
  EXPECT_EQ(damaged_source["error"]["message"], texts::kPdfDamaged);

  auto scanned_source = settled(scanned.body["source_id"]);
  EXPECT_EQ(scanned_source["status"], "READY");
  EXPECT_EQ(scanned_source["meta"]["indexed_pages"], 2);
  // The source is READY with its pages counted but no passages, and the note explains why.
  EXPECT_EQ(scanned_source["meta"]["passages"], 0);
  EXPECT_EQ(scanned_source["meta"]["note"], texts::kNoTextLayer);
}

// Uses a raw socket because an HTTP client would send the whole body. Only the head and the
// opening boundary go out, so any answer must come before the body.
TEST_F(SourcesTest, AHundredMegabyteUploadIsRefusedBeforeItsBodyIsSent) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(server.port()));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  timeval timeout{5, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  std::string head = "POST /api/v1" + sources_path(track_id) +
                     " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server.port()) +
                     "\r\nAuthorization: Bearer " +
                     ana.account().token +
                     "\r\nContent-Type: multipart/form-data; boundary=x\r\n"
                     "Content-Length: 104857600\r\n\r\n--x\r\n";
  ASSERT_EQ(::send(fd, head.data(), head.size(), 0), static_cast<ssize_t>(head.size()));
  // Zeroed, and recv reads at most 511 bytes, so the buffer stays NUL-terminated for std::string.
  char answer[512] = {};
  auto received = ::recv(fd, answer, sizeof answer - 1, 0);
  ::close(fd);
  ASSERT_GT(received, 0) << "no answer while the body was still unsent";
  EXPECT_EQ(std::string(answer).substr(0, 12), "HTTP/1.1 413");
}

TEST_F(SourcesTest, AddressesAreFetchedAndTheirFailuresExplained) {
  FakeUpstream pages([](httplib::Server& server) {
    server.Get("/aula", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(
          "<html><head><title>Aula de logaritmos</title><script>alert(1)</script></head>"
          "<body><h1>Logaritmos</h1><p>O logaritmo de 1000 na base 10 &eacute; 3 &amp; "
          "a fun&#231;&#227;o log cresce devagar.</p></body></html>",
          "text/html; charset=utf-8");
    });
    server.Get("/sumiu",
               [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
    server.Get("/binario", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(std::string("\0\1\2", 3), "application/octet-stream");
    });
  });
  SilentPort silent;

  // Each address is accepted with 201 even when it will fail. The fetch runs afterwards and its
  // failure is recorded on the source.
  auto add = [&](const std::string& url) {
    auto reply = ana.post(sources_path(track_id) + "/url", {{"url", url}});
    EXPECT_EQ(reply.status, 201) << url << " " << reply.body.dump();
    return std::string(reply.body["source_id"]);
  };
  auto page = add(pages.origin() + "/aula");
  auto missing = add(pages.origin() + "/sumiu");
  auto binary = add(pages.origin() + "/binario");
  auto never_answers = add(silent.url());

  auto indexed = settled(page);
  EXPECT_EQ(indexed["status"], "READY");
  EXPECT_EQ(indexed["title"], "Aula de logaritmos");
  // Only the HTML page was indexed, so exactly one passage matches.
  auto found = passages("funcao");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].text.find("alert"), std::string::npos);
  // The script text is gone and the entities are decoded.
  EXPECT_NE(found[0].text.find("é 3 & a função log"), std::string::npos);

  // The message is kUrlHttpStatus followed by the code and a period, e.g. "…404.".
  EXPECT_EQ(settled(missing)["error"]["message"], std::string(texts::kUrlHttpStatus) + "404.");
  EXPECT_EQ(settled(binary)["error"]["message"], texts::kUrlContentRefused);
  // settled stops waiting after 8 s, so ERROR here requires the fetch timeout to end the silent
  // request within that time.
  auto silent_source = settled(never_answers);
  EXPECT_EQ(silent_source["status"], "ERROR");
  EXPECT_EQ(silent_source["error"]["message"], texts::kUrlTimedOut);
  EXPECT_EQ(silent_source["error"]["action"], texts::kRetryAction);

  // These are refused at once with 422: another scheme, user info, no scheme, an empty host, and
  // blanks only.
  for (const char* bad : {"ftp://exemplo.com/a", "http://user@exemplo.com/", "exemplo.com",
                          "http:///semhost", "   "}) {
    EXPECT_EQ(ana.post(sources_path(track_id) + "/url", {{"url", bad}}).status, 422) << bad;
  }
}

TEST_F(SourcesTest, RetryIndexesAFailedSourceAgainOnceWhateverTheNumberOfRequests) {
  // up decides between 503 and content; fetches counts every request the upstream sees.
  std::atomic<bool> up{false};
  std::atomic<int> fetches{0};
  FakeUpstream pages([&](httplib::Server& server) {
    server.Get("/instavel", [&](const httplib::Request&, httplib::Response& response) {
      ++fetches;
      if (!up) {
        response.status = 503;
        return;
      }
      std::this_thread::sleep_for(200ms);  // long enough for the retries to meet
      response.set_content("Logaritmos convertem produtos em somas.", "text/plain");
    });
  });
  // A source already stored, to show that a failing one takes nothing with it.
  auto kept = upload("base.txt", "text/plain", "A função exponencial é sempre positiva.");
  ASSERT_EQ(settled(kept.body["source_id"])["status"], "READY");

  auto added = ana.post(sources_path(track_id) + "/url", {{"url", pages.origin() + "/instavel"}});
  std::string id = added.body["source_id"];
  ASSERT_EQ(settled(id)["status"], "ERROR");
  // A failed source takes nothing already stored with it.
  EXPECT_EQ(passages("exponencial").size(), 1u);

  up = true;
  std::vector<std::thread> retries;
  std::mutex mutex;
  std::set<std::string> operations;
  // Four concurrent retries while the upstream is up. The 200 ms delay keeps the first retry
  // running while the others arrive, so they must join it instead of starting new fetches.
  for (int i = 0; i < 4; ++i) {
    retries.emplace_back([&] {
      // Each thread uses its own client instead of sharing ana.
      ApiClient client(server, ana.account());
      auto reply = client.post(sources_path(track_id) + "/" + id + "/retry");
      EXPECT_EQ(reply.status, 200) << reply.body.dump();
      std::lock_guard lock(mutex);
      // A reply without operation_id adds "" to the set.
      operations.insert(reply.body.value("operation_id", ""));
    });
  }
  for (auto& retry : retries)
    retry.join();
  // One distinct id means all four requests were joined to a single operation.
  EXPECT_EQ(operations.size(), 1u);
  EXPECT_EQ(settled(id)["status"], "READY");
  EXPECT_EQ(fetches.load(), 2);  // the failed try and one retry
  EXPECT_EQ(passages("somas").size(), 1u);
  // Once the source is READY, a further retry is refused with 409.
  EXPECT_EQ(ana.post(sources_path(track_id) + "/" + id + "/retry").status, 409);
}

TEST_F(SourcesTest, RemovingASourceTakesItsPassagesAndFileAndOthersCannotTouchIt) {
  auto added = upload("notas.txt", "text/plain", "Logaritmos e potências.");
  std::string id = added.body["source_id"];
  ASSERT_EQ(settled(id)["status"], "READY");

  ApiClient bruno(server, server.sign_up("Bruno"));
  // Another account gets 404 rather than a refusal, so the track's existence is not revealed.
  EXPECT_EQ(bruno.get(sources_path(track_id)).status, 404);
  EXPECT_EQ(bruno.del(sources_path(track_id) + "/" + id).status, 404);
  EXPECT_EQ(bruno.post(sources_path(track_id) + "/url", {{"url", "http://127.0.0.1/"}}).status,
            404);
  std::string own_track = create_track(bruno, "Outra");
  // Even through his own track's path, Bruno cannot reach Ana's source; sources are looked up
  // within their track.
  EXPECT_EQ(bruno.del(sources_path(own_track) + "/" + id).status, 404);

  auto folder = server.api().files().root() / ana.account().user_id;
  // Counting directory entries: one stored file for the one upload.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
  EXPECT_EQ(ana.del(sources_path(track_id) + "/" + id).status, 204);
  EXPECT_TRUE(ana.get(sources_path(track_id)).body["sources"].empty());
  EXPECT_TRUE(passages("logaritmos").empty());
  // Removing the source also removed its file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 0);
}

class PublicOnlySourcesTest : public SourcesTest {
protected:
  // Same fixture, but the fetcher refuses private addresses.
  PublicOnlySourcesTest() : SourcesTest({.source_fetch = {.allow_private_addresses = false}}) {}
};

TEST_F(PublicOnlySourcesTest, LoopbackAndPrivateAddressesAreRefused) {
  FakeUpstream pages([](httplib::Server& server) {
    server.Get("/aula", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("segredo da rede local", "text/plain");
    });
  });
  // The fake upstream's loopback origin, a loopback name, a private IPv4 range and IPv6 loopback.
  // Each is accepted with 201 and then fails at fetch time.
  for (const std::string& url : {pages.origin() + "/aula", std::string("http://localhost:9/"),
                                 std::string("http://10.1.2.3/"), std::string("http://[::1]/")}) {
    auto added = ana.post(sources_path(track_id) + "/url", {{"url", url}});
    ASSERT_EQ(added.status, 201);
    auto source = settled(added.body["source_id"]);
    EXPECT_EQ(source["status"], "ERROR") << url;
    EXPECT_EQ(source["error"]["message"], texts::kUrlRefusedAddress) << url;
  }
}

// Not a fixture test: two servers in turn share one database and files directory, and the
// directory name includes the process id.
TEST(SourcesRestart, IndexingCutOffByAStoppedServerEndsInErrorNotProcessing) {
  auto dir = std::filesystem::temp_directory_path() / ("tevra-sources-" + std::to_string(getpid()));
  // Clears anything a previous run with the same process id left behind.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  test_support::TestServerOptions options{.database_path = (dir / "db.sqlite").string(),
                                          .files_dir = dir / "files"};
  std::string token;
  std::string track;
  std::string source;
  {
    // This server is destroyed at the closing brace, before the second one starts on the same
    // files.
    TestServer before(options);
    auto account = before.sign_up("Ana");
    ApiClient ana(before, account);
    token = account.token;
    track = ana.post("/study/tracks/" + account.user_id, {{"title", "Logaritmos"}}).body["id"];
    auto added =
        ana.post("/study/tracks/by-id/" + track + "/sources/url", {{"url", "http://127.0.0.1:9/"}});
    source = added.body["source_id"];
    // Waits for indexing to finish first; otherwise the worker could overwrite the rows forced
    // below.
    before.api().operations().wait_idle(10s);
    // What a process killed mid-indexing leaves behind.
    before.api().database().write([&](storage::Connection& connection) {
      connection.prepare("UPDATE operations SET state = 'RUNNING' WHERE subject = ?")
          .bind_all(source)
          .run();
      connection.prepare("UPDATE study_sources SET status = 'PROCESSING' WHERE id = ?")
          .bind_all(source)
          .run();
    });
  }
  {
    // On start the server must turn the leftover RUNNING operation and PROCESSING source into
    // ERROR, using the interruption message.
    TestServer after(options);
    auto client = after.client();
    auto result =
        client.Get("/api/v1/study/tracks/by-id/" + track + "/sources", test_support::bearer(token));
    ASSERT_TRUE(result);
    auto body = test_support::json_of(result);
    // Nothing is counted as still indexing after the restart.
    EXPECT_EQ(body["indexing"], 0);
    ASSERT_EQ(body["sources"].size(), 1u);
    EXPECT_EQ(body["sources"][0]["status"], "ERROR");
    EXPECT_EQ(body["sources"][0]["error"]["message"], operations::texts::kInterrupted);
    // Checked in the database too, not only through the listing.
    auto running = after.api().database().read([](storage::Connection& connection) {
      auto query = connection.prepare("SELECT COUNT(*) FROM operations WHERE state = 'RUNNING'");
      query.step();
      return query.column_int(0);
    });
    EXPECT_EQ(running, 0);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tevra
