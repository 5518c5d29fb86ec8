#pragma once
// Writes recurring quests from what the user wants: suggestions from a goal,
// the same suggestions moved the way feedback asks, and a wish's plan. Each
// goes through the generation interface, so a configured model writes first
// and the local rules below are the fall-back that always works:
//
// - The goal's area comes from its words (and the context's): study, body,
//   mind or, by default, practice; it names the cards' second label.
// - Minutes per day grow with the commitment: 15 up to 14 days, 25 up to 60,
//   30 up to 180, 40 beyond.
// - Three suggestions, all for the whole duration: a daily step (difficulty
//   2; CUSTOM on the weekdays the context names, "seg" ... "dom"), a weekly
//   long session of three times the minutes (difficulty 5) and a review every
//   two weeks (difficulty 3). A kept day earns 5 points per difficulty point.
// - A time of day in the context ("manhã", "tarde", "noite") becomes a label
//   and the objective's opening words.
//
// Feedback, read without accents or case, moves every suggestion:
// - "menos dias"/"menos vezes"/"muitos dias": one step down the ladder
//   DAILY → WEEKDAY → CUSTOM Mon/Wed/Fri → WEEKLY → BIWEEKLY; "mais dias"/
//   "mais vezes"/"todo dia" one step up.
// - "mais curto"/"menos tempo"/"muito longa"/"muito longo": two thirds of the
//   minutes (at least 5) and three quarters of the duration (at least 1);
//   "mais longo"/"mais tempo": half as much again (at most 240 minutes and
//   365 days).
// - "mais facil"/"muito dificil"/"dificuldade muito alta": one difficulty
//   step down; "mais dificil"/"muito facil": one up (at most 13). Points per
//   day follow the difficulty.
// - "manha"/"tarde"/"noite": that time of day replaces any other.
// - Feedback none of these names is kept in the description.

#include <string>
#include <vector>

#include "generation/generator.hpp"
#include "routines/suggestion.hpp"

namespace tevra::routines {

struct GoalRequest {
  std::string goal;
  std::string context;
  int duration_days;
};

struct RefineRequest {
  GoalRequest goal;
  std::vector<Suggestion> previous;
  std::string feedback;
};

struct WishPlan {
  std::string plan_summary;
  std::vector<Suggestion> quests;
};

inline constexpr int kWishPlanDays = 90;

// The local rules, deterministic.
std::vector<Suggestion> suggest_locally(const GoalRequest& request);
std::vector<Suggestion> refine_locally(const RefineRequest& request);
WishPlan plan_wish_locally(const std::string& title, const std::string& description);

// The same through the generation interface.
std::vector<Suggestion> suggest(const generation::Generator& generator, const GoalRequest& request);
std::vector<Suggestion> refine(const generation::Generator& generator, const RefineRequest& request);
WishPlan plan_wish(const generation::Generator& generator, const std::string& title,
                   const std::string& description);

}  // namespace tevra::routines
