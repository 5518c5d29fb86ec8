// Times the indexing of a 200-page text PDF as the app does it: uploads the
// file to a server on this machine and waits for the source to be READY.
// Prints the seconds from upload to READY, the operation's own time, the
// passages stored and passages per second, for each run and their median.
//
//   tevra-server-index-bench [pages] [runs]   (defaults 200 and 5)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "app/api_server.hpp"
#include "support/pdf_fixture.hpp"

namespace {

using namespace tevra;
using SteadyClock = std::chrono::steady_clock;

// Posts JSON and parses the reply. It exits the process on a transport failure or any status of
// 300 or more, because the later steps need the account and track it creates.
nlohmann::json post_json(httplib::Client& client, const std::string& path,
                         const httplib::Headers& headers, const nlohmann::json& body) {
  auto result = client.Post(path, headers, body.dump(), "application/json");
  if (!result || result->status >= 300) {
    std::fprintf(stderr, "%s failed\n", path.c_str());
    std::exit(1);
  }
  return nlohmann::json::parse(result->body);
}

}  // namespace

int main(int argc, char** argv) {
  // atoi turns a non-numeric argument into 0, and max raises that to at least one page or run.
  int pages = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;

  // Port 0 lets bind choose a free port, which it returns. The database lives in memory, so every
  // bench starts empty.
  app::ApiServer server({.host = "127.0.0.1",
                         .port = 0,
                         .database_path = ":memory:",
                         .password_cost = auth::kTestPasswordCost});
  int port = server.bind();
  // run blocks, so it serves on its own thread until stop, and join waits for that thread at the
  // end.
  std::thread runner([&] { server.run(); });

  httplib::Client client("127.0.0.1", port);
  auto account = post_json(client, "/api/v1/auth/signup", {},
                           {{"email", "bench@exemplo.com.br"},
                            {"password", "senha-boa-123"},
                            {"name", "Bench"}});
  httplib::Headers auth{{"Authorization", "Bearer " + account["token"].get<std::string>()}};
  // The track is created under the new user's id, and its sources are then reached by track id.
  auto track = post_json(client, "/api/v1/study/tracks/" + account["user_id"].get<std::string>(),
                         auth, {{"title", "Logaritmos"}});
  std::string sources = "/api/v1/study/tracks/by-id/" + track["id"].get<std::string>() + "/sources";
  std::string pdf = test_support::make_text_pdf(pages);
  std::printf("PDF of %d pages, %zu bytes\n", pages, pdf.size());

  std::vector<double> seconds;
  for (int run = 0; run < runs; ++run) {
    auto begun = SteadyClock::now();
    // The clock starts before the upload, so upload and indexing are timed together.
    auto added = client.Post(sources, auth,
                             httplib::MultipartFormDataItems{
                                 {"file", pdf, "livro.pdf", "application/pdf"}});
    if (!added || added->status != 201) {
      std::fprintf(stderr, "upload failed\n");
      return 1;
    }
    std::string id = nlohmann::json::parse(added->body)["source_id"];
    nlohmann::json source;
    // Polls every 2 ms and scans the whole list for this source. Any status other than PROCESSING
    // ends the wait, and only READY counts as success.
    while (true) {
      auto list = nlohmann::json::parse(client.Get(sources, auth)->body);
      for (const auto& item : list["sources"]) {
        if (item["id"] == id) source = item;
      }
      if (source["status"] != "PROCESSING") break;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    double elapsed = std::chrono::duration<double>(SteadyClock::now() - begun).count();
    if (source["status"] != "READY") {
      std::fprintf(stderr, "indexing failed: %s\n", source.dump().c_str());
      return 1;
    }
    int passages = source["meta"]["passages"];
    // Reads the operation's own total_ms from its trace, so it can be set beside the wall time
    // from upload to READY.
    auto operation = server.operations().latest(account["user_id"].get<std::string>(),
                                                "INDEX_SOURCE", id);
    auto traced = server.operations().find_any(operation->id);
    std::printf("run %d: %.3f s upload to READY, operation %.3f s, %d pages, %d passages, %.0f "
                "passages/s\n",
                run + 1, elapsed, traced->trace["total_ms"].get<double>() / 1000.0,
                source["meta"]["indexed_pages"].get<int>(), passages, passages / elapsed);
    seconds.push_back(elapsed);
  }
  // Sort, then take index size / 2. With an even count this picks the upper middle value; for
  // example, 4 runs give index 2.
  std::sort(seconds.begin(), seconds.end());
  std::printf("median %.3f s\n", seconds[seconds.size() / 2]);
  server.stop();
  runner.join();
  return 0;
}
