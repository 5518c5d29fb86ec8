#pragma once
// Concepts of a track and what the account knows of each, by Bayesian
// knowledge tracing: p_know is the chance the concept is known; every
// answered question that measures it updates p_know by the standard rule
// (see server/README.md).

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "storage/sqlite.hpp"

namespace tevra::study {

struct KnowledgeParams {
  double p_know = 0.3;   // before any answer
  double p_learn = 0.15;  // chance of learning it at each opportunity
  double p_guess = 0.25;  // right answer without knowing (one of four options)
  double p_slip = 0.1;    // wrong answer while knowing
};

struct Concept {
  std::string track_id;
  std::string name;
  KnowledgeParams params;  // params.p_know is the current estimate
  int opportunities = 0;
  int correct = 0;
  std::vector<std::string> parents;
};

// p_know after one answer: the posterior given the answer, then the
// chance of learning at this opportunity.
double traced_p_know(const KnowledgeParams& params, bool answered_right);

nlohmann::json concept_json(const Concept& concept_);

// A track's concepts in order of first appearance.
std::vector<Concept> track_concepts(storage::Connection& connection, std::string_view track_id);

// Every concept of the account's tracks that are not abandoned.
std::vector<Concept> account_concepts(storage::Connection& connection, std::string_view user_id);

// Adds the concepts the track does not have yet, with the default
// parameters; existing ones keep their state and gain new parents.
void add_concepts(storage::Connection& connection, std::string_view user_id,
                  std::string_view track_id, const std::vector<Concept>& concepts);

// Applies one answer to a concept of the track (added first when new) and
// returns its new state.
Concept record_answer(storage::Connection& connection, std::string_view user_id,
                      std::string_view track_id, std::string_view name, bool answered_right);

}  // namespace tevra::study
