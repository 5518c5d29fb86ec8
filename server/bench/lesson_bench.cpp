// Times the writing of one lesson by the local engine for a track with 5
// sources of 200 pages each: reading the track's best-matching passages
// (full-text search) and writing the lesson from them, as a generation
// does without a model. Prints the median and the 95th percentile.
//
//   tevra-server-lesson-bench [runs]   (default 50)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "storage/database.hpp"
#include "study/lesson_generation.hpp"
#include "study/lesson_schema.hpp"
#include "study/lesson_writer.hpp"
#include "study/sources.hpp"
#include "study/tracks.hpp"

namespace {

using namespace tevra;

// 5 sources × 200 pages × 3 passages gives 3000 stored passages for the search to rank.
constexpr int kSources = 5;
constexpr int kPages = 200;
constexpr int kPassagesPerPage = 3;

// Sentences are built from these lists, so passages share vocabulary with the track's topic and
// the search finds matches.
const std::vector<std::string> kSubjects{
    "O logaritmo", "A função exponencial", "A base", "O expoente", "A potência",
    "A função quadrática", "O gráfico", "A derivada", "O domínio", "A imagem",
    "A equação", "A inequação", "O seno", "O cosseno", "A tangente", "A matriz"};
const std::vector<std::string> kVerbs{"determina", "transforma", "relaciona", "descreve",
                                      "limita", "define", "aproxima", "compara"};
const std::vector<std::string> kObjects{
    "o crescimento da curva", "a soma dos fatores", "os números reais positivos",
    "o produto das potências", "a raiz da equação", "o valor máximo da função",
    "a área sob o gráfico", "a taxa de variação", "o ponto de inflexão", "a assíntota"};

// Deterministic text: a page of the book n, passage k.
std::string passage_text(int source, int page, int passage) {
  std::string text;
  // Seeds from all three indices, so each passage of each page of each book starts its own
  // sequence. Unsigned arithmetic wraps, which is well defined.
  unsigned seed = static_cast<unsigned>(source * 7919 + page * 104729 + passage * 1299709);
  auto next = [&seed](std::size_t size) {
    // A linear congruential step. Its higher bits, seed >> 16, are reduced modulo the list size to
    // pick an entry.
    seed = seed * 1103515245u + 12345u;
    return static_cast<std::size_t>((seed >> 16) % size);
  };
  // Six sentences, each naming its page. The same inputs always give the same text, so runs
  // compare like with like.
  for (int sentence = 0; sentence < 6; ++sentence) {
    text += kSubjects[next(kSubjects.size())] + " " + kVerbs[next(kVerbs.size())] + " " +
            kObjects[next(kObjects.size())] + " quando x vale " + std::to_string(next(100)) +
            " na página " + std::to_string(page) + ". ";
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
  storage::Database database(":memory:");
  // Setup runs inside one database.write call: a user row inserted directly, the track, then each
  // source with its passages. The created track is returned out of the call.
  study::Track track = database.write([](storage::Connection& connection) {
    connection
        .prepare("INSERT INTO users (id, email, name, password_hash, created_at) "
                 "VALUES ('bench', 'bench@example.com', 'Bench', 'x', '2026-01-01')")
        .run();
    study::Track created = study::create_track(
        connection, "bench",
        {.title = "Funções e logaritmos",
         .topic = "logaritmo, função exponencial, gráfico e domínio",
         .guidance = "",
         .level = 5,
         .questions_per_lesson = 6},
        "2026-01-01T00:00:00.000Z");
    for (int source = 0; source < kSources; ++source) {
      auto stored = study::insert_source(
          connection, "bench", created.id,
          {.kind = std::string(study::kFileSource),
           .title = "livro-" + std::to_string(source + 1) + ".pdf",
           .file_id = std::nullopt,
           .format = "pdf",
           .url = std::nullopt},
          "2026-01-01T00:00:00.000Z");
      std::vector<study::PassageText> passages;
      for (int page = 1; page <= kPages; ++page) {
        for (int k = 0; k < kPassagesPerPage; ++k) {
          passages.push_back({page, passage_text(source, page, k)});
        }
      }
      // Stores all 600 passages of one book together with its index metadata.
      study::store_index(connection, stored.id,
                         {.format = "pdf", .title = std::nullopt, .pages = kPages, .note = std::nullopt},
                         passages, "2026-01-01T00:00:00.000Z");
    }
    return created;
  });

  std::vector<double> milliseconds;
  // Only lesson_brief and write_local_lesson inside one read are timed. The shape check runs after
  // the clock stops and ends the bench at the first malformed lesson.
  for (int run = 0; run < runs; ++run) {
    auto start = std::chrono::steady_clock::now();
    auto lesson = database.read([&](storage::Connection& connection) {
      return study::write_local_lesson(study::lesson_brief(connection, track, "2026-03-10"));
    });
    milliseconds.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    if (auto problem = study::lesson_problem(lesson)) {
      std::fprintf(stderr, "lesson out of shape: %s\n", problem->c_str());
      return 1;
    }
  }
  std::sort(milliseconds.begin(), milliseconds.end());
  // Nearest-rank quantile on the sorted times: quantile × size, truncated and clamped to the last
  // index. With 50 runs the median is index 25 and p95 is index 47.
  auto at = [&](double quantile) {
    return milliseconds[std::min(milliseconds.size() - 1,
                                 static_cast<std::size_t>(quantile * static_cast<double>(milliseconds.size())))];
  };
  std::printf("lesson from %d sources x %d pages (%d passages), %d runs: median %.1f ms, p95 %.1f ms\n",
              kSources, kPages, kSources * kPages * kPassagesPerPage, runs, at(0.5), at(0.95));
  return 0;
}
