#pragma once
// The level rule of a lesson, free of storage so every decision can be
// worked out by hand (server/README.md explains it to the user's eyes):
//
// - Only questions that stand count: a disputed question leaves both the
//   right answers and the total. An unanswered question counts as wrong.
// - 80% or more right moves the track one level up (LEVEL_UP); at the top
//   level it stays there (HOLD_CAP).
// - Below 50% right moves it one level down (LEVEL_DOWN); at level 1 it
//   stays (HOLD).
// - Anything between, or a lesson with no question left standing, keeps
//   the level (HOLD).
// - Points: up to 25 per level the lesson was written at, in proportion to
//   the share of right answers, rounded to the nearest point.

#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace tevra::study {

enum class Outcome { level_up, hold, hold_cap, level_down };

// "LEVEL_UP", "HOLD", "HOLD_CAP", "LEVEL_DOWN".
std::string_view outcome_name(Outcome outcome);

inline constexpr int kPointsPerLevel = 25;

struct Score {
  int correct = 0;
  int total = 0;  // questions that stand
};

struct LevelDecision {
  Outcome outcome;
  int level_after;
};

LevelDecision decide_level(int level, Score score);

int lesson_points(int level, Score score);

// Whether an answer (an option index, -1 when blank) is the question's key.
bool answered_right(const nlohmann::json& question, int answer);

// The score of the answers (one per question) against the lesson's
// questions, skipping the disputed ones.
Score score_answers(const nlohmann::json& questions, const std::vector<int>& answers);

}  // namespace tevra::study
