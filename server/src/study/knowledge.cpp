/*
 * Keeps per-track concepts in study_concepts and updates each concept's chance of being known with
 * one Bayesian knowledge-tracing step per answer. Rows are read through a shared column list and
 * concept_from_row. add_concepts either merges parents into an existing concept or inserts a new
 * one with default parameters at the end of the track's order. record_answer creates a missing
 * concept first, then applies traced_p_know and counts the opportunity and any correct answer.
 */
#include "study/knowledge.hpp"

#include <algorithm>

namespace tevra::study {

namespace {

// The order must match the column indexes in concept_from_row; account_concepts repeats the same
// list with c. prefixes and must stay in step.
constexpr std::string_view kConceptColumns =
    "track_id, name, p_know, p_learn, p_guess, p_slip, opportunities, correct, parents";

Concept concept_from_row(const storage::Statement& row) {
  Concept concept_;
  concept_.track_id = row.column_text(0);
  concept_.name = row.column_text(1);
  concept_.params = {row.column_double(2), row.column_double(3), row.column_double(4),
                     row.column_double(5)};
  concept_.opportunities = static_cast<int>(row.column_int(6));
  concept_.correct = static_cast<int>(row.column_int(7));
  // Parsing does not throw, so malformed text yields a non-array and leaves parents empty; entries
  // that are not strings are dropped.
  auto parents = nlohmann::json::parse(row.column_text(8), nullptr, false);
  if (parents.is_array()) {
    for (const auto& parent : parents) {
      if (parent.is_string()) concept_.parents.push_back(parent.get<std::string>());
    }
  }
  return concept_;
}

std::vector<Concept> concepts_of(storage::Statement& query) {
  std::vector<Concept> concepts;
  while (query.step()) concepts.push_back(concept_from_row(query));
  return concepts;
}

std::optional<Concept> find_concept(storage::Connection& connection, std::string_view track_id,
                                    std::string_view name) {
  auto query = connection.prepare("SELECT " + std::string(kConceptColumns) +
                                  " FROM study_concepts WHERE track_id = ? AND name = ?");
  query.bind_all(track_id, name);
  if (!query.step()) return std::nullopt;
  return concept_from_row(query);
}

std::string parents_text(const std::vector<std::string>& parents) {
  return nlohmann::json(parents).dump();
}

}  // namespace

// Bayes update on the answer, then a learning step: with p_know 0.5, p_slip 0.1, p_guess 0.2 and
// p_learn 0.1, a right answer gives 0.45/0.55 ≈ 0.818, then 0.818 + 0.182×0.1 ≈ 0.836; a wrong one
// gives 0.05/0.45 ≈ 0.111, then 0.2.
double traced_p_know(const KnowledgeParams& params, bool answered_right) {
  const double know = params.p_know;
  double posterior =
      answered_right
          ? know * (1 - params.p_slip) /
                (know * (1 - params.p_slip) + (1 - know) * params.p_guess)
          : know * params.p_slip / (know * params.p_slip + (1 - know) * (1 - params.p_guess));
  return posterior + (1 - posterior) * params.p_learn;
}

nlohmann::json concept_json(const Concept& concept_) {
  return {{"name", concept_.name},
          {"track_id", concept_.track_id},
          {"p_know", concept_.params.p_know},
          {"p_learn", concept_.params.p_learn},
          {"p_guess", concept_.params.p_guess},
          {"p_slip", concept_.params.p_slip},
          {"opportunities", concept_.opportunities},
          {"correct", concept_.correct},
          {"parents", concept_.parents}};
}

std::vector<Concept> track_concepts(storage::Connection& connection, std::string_view track_id) {
  auto query = connection.prepare("SELECT " + std::string(kConceptColumns) +
                                  " FROM study_concepts WHERE track_id = ? ORDER BY position");
  query.bind_all(track_id);
  return concepts_of(query);
}

std::vector<Concept> account_concepts(storage::Connection& connection, std::string_view user_id) {
  auto query = connection.prepare(
      "SELECT c.track_id, c.name, c.p_know, c.p_learn, c.p_guess, c.p_slip, c.opportunities, "
      "c.correct, c.parents FROM study_concepts c JOIN study_tracks t ON t.id = c.track_id "
      "WHERE c.user_id = ? AND t.status <> 'ABANDONED' ORDER BY t.created_at, t.rowid, c.position");
  query.bind_all(user_id);
  return concepts_of(query);
}

void add_concepts(storage::Connection& connection, std::string_view user_id,
                  std::string_view track_id, const std::vector<Concept>& concepts) {
  for (const Concept& concept_ : concepts) {
    // For an existing concept only its parents change: new parents are appended in order, and any
    // already present are skipped, so the stored parameters and counts are kept.
    if (auto existing = find_concept(connection, track_id, concept_.name)) {
      std::vector<std::string> parents = existing->parents;
      for (const std::string& parent : concept_.parents) {
        if (std::find(parents.begin(), parents.end(), parent) == parents.end()) {
          parents.push_back(parent);
        }
      }
      connection.prepare("UPDATE study_concepts SET parents = ? WHERE track_id = ? AND name = ?")
          .bind_all(parents_text(parents), track_id, concept_.name)
          .run();
      continue;
    }
    // A new concept always starts from default KnowledgeParams, whatever params the passed Concept
    // holds; its position is one past the track's highest, so the first concept gets 1.
    const KnowledgeParams defaults;
    connection
        .prepare(
            "INSERT INTO study_concepts (track_id, user_id, name, p_know, p_learn, p_guess, "
            "p_slip, parents, position) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
            "(SELECT COALESCE(MAX(position), 0) + 1 FROM study_concepts WHERE track_id = ?))")
        .bind_all(track_id, user_id, concept_.name, defaults.p_know, defaults.p_learn,
                  defaults.p_guess, defaults.p_slip, parents_text(concept_.parents), track_id)
        .run();
  }
}

Concept record_answer(storage::Connection& connection, std::string_view user_id,
                      std::string_view track_id, std::string_view name, bool answered_right) {
  auto current = find_concept(connection, track_id, name);
  // A concept first met in an answer is created with no parents, then read back to pick up the
  // defaults the insert stored.
  if (!current) {
    Concept fresh;
    fresh.name = std::string(name);
    add_concepts(connection, user_id, track_id, {fresh});
    current = find_concept(connection, track_id, name);
  }
  Concept updated = *current;
  updated.params.p_know = traced_p_know(current->params, answered_right);
  // opportunities counts every traced answer and correct only the right ones, so correct never
  // exceeds opportunities.
  updated.opportunities += 1;
  updated.correct += answered_right ? 1 : 0;
  connection
      .prepare("UPDATE study_concepts SET p_know = ?, opportunities = ?, correct = ? "
               "WHERE track_id = ? AND name = ?")
      .bind_all(updated.params.p_know, updated.opportunities, updated.correct, track_id, name)
      .run();
  return updated;
}

}  // namespace tevra::study
