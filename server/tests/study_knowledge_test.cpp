// Knowledge tracing: p_know after sequences of answers, by the standard
// Bayesian rule with the default parameters (know 0.3, learn 0.15,
// guess 0.25, slip 0.1).

#include <gtest/gtest.h>

#include <vector>

#include "storage/database.hpp"
#include "study/knowledge.hpp"
#include "study/tracks.hpp"

namespace tevra::study {
namespace {

struct Sequence {
  std::vector<bool> answers;  // true: answered right
  double p_know;
};

// Worked by hand for one right answer:
//   posterior = 0.3·0.9 / (0.3·0.9 + 0.7·0.25) = 0.27 / 0.445 = 0.606742
//   p_know    = 0.606742 + (1 − 0.606742)·0.15 = 0.665730
// and for one wrong answer:
//   posterior = 0.3·0.1 / (0.3·0.1 + 0.7·0.75) = 0.03 / 0.555 = 0.054054
//   p_know    = 0.054054 + 0.945946·0.15 = 0.195946
// Each later answer starts from the previous p_know.
const std::vector<Sequence> kSequences{
    {{true}, 0.665730},
    {{false}, 0.195946},
    {{true, true}, 0.895958},
    {{true, false}, 0.328353},
    {{false, true}, 0.547225},
    {{false, false}, 0.176750},
    {{false, false, false}, 0.173655},  // learning keeps it from falling to zero
    {{true, true, true, true, true}, 0.998483},
};

TEST(KnowledgeTracing, AnswerSequencesGiveTheHandComputedPKnow) {
  for (const Sequence& sequence : kSequences) {
    KnowledgeParams params;
    for (bool right : sequence.answers) params.p_know = traced_p_know(params, right);
    EXPECT_NEAR(params.p_know, sequence.p_know, 1e-6) << "after " << sequence.answers.size()
                                                      << " answers";
  }
}

TEST(KnowledgeTracing, StoredConceptsCountOpportunitiesAndKeepTheirParents) {
  storage::Database database(":memory:");
  database.write([](storage::Connection& connection) {
    connection.prepare("INSERT INTO users (id, email, name, password_hash, created_at) "
                       "VALUES ('u1', 'a@b.c', 'Ana', 'x', '2026-01-01')")
        .run();
    Track track = create_track(connection, "u1", {.title = "Logaritmos", .topic = "", .guidance = ""}, "2026-01-01");
    Concept base;
    base.name = "potência";
    Concept log;
    log.name = "logaritmo";
    log.parents = {"potência"};
    add_concepts(connection, "u1", track.id, {base, log});
    // Adding again keeps the state and merges parents.
    log.parents = {"expoente"};
    add_concepts(connection, "u1", track.id, {log});

    record_answer(connection, "u1", track.id, "logaritmo", true);
    Concept after = record_answer(connection, "u1", track.id, "logaritmo", false);
    EXPECT_NEAR(after.params.p_know, 0.328353, 1e-6);
    // A concept first met in an answer is added on the spot.
    record_answer(connection, "u1", track.id, "base", true);

    auto concepts = track_concepts(connection, track.id);
    ASSERT_EQ(concepts.size(), 3u);
    EXPECT_EQ(concepts[0].name, "potência");
    EXPECT_EQ(concepts[0].opportunities, 0);
    EXPECT_EQ(concepts[1].name, "logaritmo");
    EXPECT_EQ(concepts[1].opportunities, 2);
    EXPECT_EQ(concepts[1].correct, 1);
    EXPECT_EQ(concepts[1].parents, (std::vector<std::string>{"potência", "expoente"}));
    EXPECT_EQ(concepts[2].name, "base");
    EXPECT_NEAR(concepts[2].params.p_know, 0.665730, 1e-6);
  });
}

}  // namespace
}  // namespace tevra::study
