// Requests built to exhaust the server are refused cheaply: ranges,
// validation answers, huge heads, ambiguous lengths, pipelining, uploads the
// server would refuse anyway, bulk lists and compression. Each fixture is
// the attack itself, sent over a bare connection where an HTTP client would
// tidy it up.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "http/api_error.hpp"
#include "support/api_client.hpp"
#include "support/raw_http.hpp"
#include "support/test_server.hpp"

namespace tevra::test_support {
namespace {

using nlohmann::json;
using std::chrono::milliseconds;

// The status of the first answer in what a connection received.
int status_of(const std::string& received) {
  // Returns 0 when nothing arrived or the bytes do not begin with an HTTP/1.1 status line; the
  // code is the three digits after "HTTP/1.1 ".
  return received.rfind("HTTP/1.1 ", 0) == 0 ? std::stoi(received.substr(9, 3)) : 0;
}

// Looks only in the head, before the first blank line. Needing the preceding CRLF and the exact ":
// " means a match is a whole header name at a line start, case-sensitive; the 4 skipped bytes are
// "\r\n" and ": ". An absent header gives "".
std::string header_of(const std::string& received, const std::string& name) {
  auto head_end = received.find("\r\n\r\n");
  std::string head = received.substr(0, head_end);
  auto at = head.find("\r\n" + name + ": ");
  if (at == std::string::npos) return "";
  auto start = at + name.size() + 4;
  return head.substr(start, head.find("\r\n", start) - start);
}

class HttpLimitsTest : public ::testing::Test {
protected:
  // Each call opens a fresh bare connection, so no test's leftover bytes can reach another; quiet
  // is passed on to receive.
  std::string exchange(const std::string& bytes, milliseconds quiet = milliseconds(1500)) {
    RawConnection connection(server.port());
    connection.send(bytes);
    return connection.receive(quiet);
  }

  TestServer server;
  // Initialized from server, so it must stay declared after it.
  TestAccount account = server.sign_up();
};

TEST_F(HttpLimitsTest, RangeHeadersAreRefusedWithoutBuildingParts) {
  std::string many_ranges = "bytes=0-0";
  // About 2000 one-byte ranges make a header far over 8 KiB, checking the refusal path as well as
  // the plain single range.
  for (int i = 1; i < 2000; ++i) many_ranges += "," + std::to_string(i) + "-" + std::to_string(i);
  for (const std::string& range : {std::string("bytes=0-10"), many_ranges}) {
    SCOPED_TRACE(range.substr(0, 20));
    std::string received =
        exchange(request_head("GET", "/api/v1/auth/config", server.port(), "Range: " + range + "\r\n"));
    // A header line over 8 KiB is refused by the HTTP library itself (400).
    EXPECT_EQ(status_of(received), range.size() > 8000 ? 400 : 416);
    // Both refusals stay small and JSON, so no multipart body of parts was built.
    EXPECT_LT(received.size(), 2000u);
    EXPECT_EQ(header_of(received, "Content-Type"), "application/json");
  }
}

TEST_F(HttpLimitsTest, AValidationAnswerStopsAfterAFewProblems) {
  std::string body = R"({"email": "a@b.com", "password": "12345678")";
  // 100000 unknown fields, still under 1 MiB: the answer must stop at kMaxValidationIssues
  // entries, the first being the forbidden extra field.
  for (int i = 0; i < 100000; ++i) body += ",\"" + std::to_string(i) + "\":0";
  body += "}";
  ASSERT_LT(body.size(), 1024u * 1024u);
  auto result = server.client().Post("/api/v1/auth/login", body, "application/json");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 422);
  json detail = json_of(result)["detail"];
  ASSERT_TRUE(detail.is_array());
  EXPECT_EQ(detail.size(), http::kMaxValidationIssues);
  EXPECT_EQ(detail[0]["type"], "extra_forbidden");
}

TEST_F(HttpLimitsTest, HeadsOverTheirLimitsGet431AndTheConnectionEnds) {
  auto fields = [](int count) {
    std::string lines;
    for (int i = 0; i < count; ++i) lines += "X-F" + std::to_string(i) + ": v\r\n";
    return lines;
  };
  struct Case {
    const char* label;
    std::string headers;
    int status;
  };
  // Host counts as a field: 99 extra lines plus Host is exactly 100 and accepted; one more is
  // refused.
  const std::vector<Case> cases{
      {"100 fields with Host", fields(99), 200},
      {"101 fields with Host", fields(100), 431},
      {"one 40 KB field", "X-Big: " + std::string(40 * 1024, 'a') + "\r\n", 431},
      {"300,000 fields", fields(300000), 431},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RawConnection connection(server.port());
    std::string request = request_head("GET", "/api/v1/auth/config", server.port(), c.headers);
    // The server stops reading a refused head: send from another thread.
    std::thread sender([&] { connection.send(request); });
    std::string received = connection.receive();
    sender.join();
    EXPECT_EQ(status_of(received), c.status);
    if (c.status == 431) {
      // A refused head gets a readable 431 body and the server closes the connection.
      EXPECT_NE(received.find("grandes demais"), std::string::npos);
      EXPECT_TRUE(connection.closed());
    }
  }
}

TEST_F(HttpLimitsTest, AmbiguousBodyLengthsAreRefusedAndNothingBehindThemIsAnswered) {
  const std::string smuggled = request_head("GET", "/api/v1/auth/config", server.port());
  const std::string body = R"({"email":"a@b.com","password":"12345678"})";
  const std::string length = std::to_string(body.size());
  struct Case {
    const char* label;
    std::string framing;
  };
  const std::vector<Case> cases{
      {"two lengths", "Content-Length: " + length + "\r\nContent-Length: 5\r\n"},
      {"signed length", "Content-Length: +" + length + "\r\n"},
      {"negative length", "Content-Length: -1\r\n"},
      {"length and chunked", "Content-Length: " + length + "\r\nTransfer-Encoding: chunked\r\n"},
      {"unknown coding", "Transfer-Encoding: gzip, chunked\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each framing lets the body end in more than one place. A single 400 answer shows the request
    // appended after the body was never read as a second request.
    std::string received = exchange(
        request_head("POST", "/api/v1/auth/login", server.port(),
                     "Content-Type: application/json\r\n" + c.framing) +
        body + smuggled);
    EXPECT_EQ(status_of(received), 400);
    EXPECT_EQ(count_answers(received), 1);
  }
}

TEST_F(HttpLimitsTest, ARequestHiddenInARefusedBodyIsNeverAnswered) {
  const std::string smuggled = request_head("GET", "/api/v1/auth/config", server.port());
  // Small enough to be read and dropped, keeping the connection.
  std::string small = exchange(
      request_head("POST", "/api/v1/board/cards", server.port(),
                   "Authorization: Bearer wrong\r\nContent-Type: application/json\r\n"
                   "Content-Length: " + std::to_string(smuggled.size()) + "\r\n") +
      smuggled);
  EXPECT_EQ(status_of(small), 401);
  EXPECT_EQ(count_answers(small), 1);

  // Too large to read: refused at once, and the connection ends there.
  RawConnection connection(server.port());
  // Claims 10,000,000 bytes but sends only the head and the smuggled request; the 401 comes at
  // once with Connection: close, and nothing after it is answered.
  connection.send(request_head("POST", "/api/v1/board/cards", server.port(),
                               "Authorization: Bearer wrong\r\nContent-Type: application/json\r\n"
                               "Content-Length: 10000000\r\n") +
                  smuggled);
  std::string large = connection.receive();
  EXPECT_EQ(status_of(large), 401);
  EXPECT_EQ(count_answers(large), 1);
  EXPECT_TRUE(connection.closed());
  EXPECT_EQ(header_of(large, "Connection"), "close");
}

TEST_F(HttpLimitsTest, PipelinedRequestsAreAllAnswered) {
  std::string request = request_head("GET", "/api/v1/auth/config", server.port());
  // Three requests in one send must get three answers, in a shorter quiet window than the default.
  std::string received = exchange(request + request + request, milliseconds(700));
  EXPECT_EQ(count_answers(received), 3);
}

TEST_F(HttpLimitsTest, AnUploadTheServerRefusesAnywayIsAnsweredBeforeItIsSent) {
  // Transcription is not configured on this server: 503 with only the head
  // of a 12.5 MiB upload sent.
  RawConnection connection(server.port());
  // 13107200 bytes is 12.5 × 1024 × 1024; only the head is sent, and the 503 must arrive without
  // waiting for the body.
  connection.send(request_head(
      "POST", "/api/v1/voice/transcribe", server.port(),
      "Authorization: Bearer " + account.token +
          "\r\nContent-Type: multipart/form-data; boundary=x\r\nContent-Length: 13107200\r\n"));
  std::string received = connection.receive(milliseconds(3000));
  EXPECT_EQ(status_of(received), 503);
}

TEST_F(HttpLimitsTest, ABulkListOverItsCountIsRefusedBeforeAnyWork) {
  json ids = json::array();
  // 100000 ids make one problem at body.card_ids, answered in under 2 s, so the list is refused on
  // its count before any card is looked up.
  for (int i = 0; i < 100000; ++i) ids.push_back("c" + std::to_string(i));
  ApiClient api(server, account);
  auto started = std::chrono::steady_clock::now();
  Reply reply = api.post("/board/cards/bulk", {{"card_ids", ids}, {"archive", true}});
  auto took = std::chrono::steady_clock::now() - started;
  EXPECT_EQ(reply.status, 422);
  ASSERT_EQ(reply.body["detail"].size(), 1u);
  EXPECT_EQ(reply.body["detail"][0]["loc"], json::array({"body", "card_ids"}));
  EXPECT_LT(took, std::chrono::seconds(2));
}

TEST_F(HttpLimitsTest, AnswersAreNeverCompressed) {
  ApiClient api(server, account);
  for (int i = 0; i < 3; ++i) api.create_card("Cartão de teste número " + std::to_string(i), 1);
  for (const char* accepted : {"gzip, deflate, br", "br", "gzip", "br;q=1.0, gzip;q=0.8", "*"}) {
    SCOPED_TRACE(accepted);
    // A real route and an unknown one are both checked. No Content-Encoding header and a "{" right
    // after the head mean plain JSON, whatever encodings were accepted.
    for (const char* path : {"/api/v1/board", "/api/v1/nowhere"}) {
      std::string received = exchange(
          request_head("GET", path, server.port(),
                       "Authorization: Bearer " + account.token + "\r\nAccept-Encoding: " +
                           accepted + "\r\nConnection: close\r\n"));
      ASSERT_NE(status_of(received), 0);
      EXPECT_EQ(header_of(received, "Content-Encoding"), "");
      EXPECT_NE(received.find("\r\n\r\n{"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace tevra::test_support
