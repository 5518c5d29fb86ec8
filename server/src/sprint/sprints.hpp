#pragma once
// Sprints: finalising one takes every card in "Done" off the board into the
// sprint's history and rewards the finished work with a bonus on top of the
// points each card already earned when it was completed.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/cards.hpp"
#include "events/event_log.hpp"
#include "storage/sqlite.hpp"

namespace tevra::sprint {

// Bonus points per card a finalised sprint closes.
inline constexpr int kBonusPerCard = 5;

inline constexpr std::string_view kSourceSprint = "sprint_finalized";

struct Finalized {
  std::string id;
  int number;                       // the account's sprints, counted from 1
  std::vector<board::Card> cards;   // as they were in "Done"
  int bonus_exp;                    // credited, after any penalty in force
};

// Finalises the sprint inside the caller's write transaction: records it,
// archives its cards, credits the bonus and announces SPRINT.FINALIZED.
// Nothing happens, and nothing is returned, while "Done" is empty.
std::optional<Finalized> finalize(storage::Connection& connection, events::Outbox& outbox,
                                  std::string_view user_id, std::int64_t now);

struct Record {
  int number;
  std::string finalized_at;  // ISO 8601 UTC
  int card_count;
  int bonus_exp;
};

// The newest sprints first, at most limit.
std::vector<Record> recent(storage::Connection& connection, std::string_view user_id, int limit);

}  // namespace tevra::sprint
