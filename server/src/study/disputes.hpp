#pragma once
// Disputing a question of an answered lesson ("the key is wrong"): the
// question leaves the score (it never becomes a right answer) and the
// lesson is scored again. While it is still the track's last answered
// lesson, the level decision is taken again from the lesson's own level and
// any points the better share earns are credited; after another lesson has
// been answered only the score changes. Disputing the same question again
// answers the same result.

#include <string_view>

#include <nlohmann/json.hpp>

#include "study/answer_input.hpp"
#include "study/answers.hpp"

namespace tevra::study {

// The lesson's result (see lesson_result_json) with level_moved and, when
// points were credited, exp_extra. Throws 404 for a lesson not the
// account's, 409 for one not answered yet and 422 for a question index
// outside the lesson.
nlohmann::json dispute_question(const StudyChange& change, std::string_view lesson_id,
                                const DisputeInput& input);

}  // namespace tevra::study
