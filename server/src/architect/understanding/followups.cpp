/*
 * Finds what a follow-up message can point at in its own conversation. recall_from gathers the
 * cards and last call that earlier answers showed. pointer_in accepts a reference only when it is
 * a lone pronoun or ordinal. pointed_card maps that pointer onto the recalled cards, or returns
 * the text to answer when it names none or several. Callers use them in that order.
 */
#include "architect/understanding/followups.hpp"

#include <algorithm>
#include <utility>

#include "architect/texts.hpp"
#include "architect/tools/agent_text.hpp"
#include "architect/understanding/folding.hpp"

namespace tevra::architect {

namespace {

// These sentinels share Pointer::position with the 1-based ordinals, which are never 0 or
// negative, so the values cannot collide.
constexpr int kPronoun = 0;
constexpr int kLast = -1;

constexpr std::string_view kPronouns[]{"ela",   "ele",  "essa", "esse", "esta",
                                       "este",  "isso", "isto", "aquela", "aquele"};
// Written without accents because they are compared with folded words: "última" folds to "ultima".
constexpr std::pair<std::string_view, int> kOrdinals[]{
    {"primeira", 1}, {"primeiro", 1}, {"segunda", 2}, {"segundo", 2}, {"terceira", 3},
    {"terceiro", 3}, {"ultima", kLast}, {"ultimo", kLast}};
// Words that may stand around the pointer without changing what it names.
// "de" is not one: "a tarefa de segunda" names a weekday, not a position.
constexpr std::string_view kAround[]{"a",     "o",     "tarefa", "card", "cartao", "task", "item",
                                     "da",    "do",    "lista",  "mesma", "mesmo", "ai",   "agora",
                                     "ja"};

template <typename List>
bool listed(const List& list, std::string_view word) {
  return std::find(std::begin(list), std::end(list), word) != std::end(list);
}

// Only ASCII letters and digits build words; anything else, including the bytes of characters that
// fold leaves untouched, ends the current word.
std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : fold(text)) {
    bool letter = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (letter) {
      word.push_back(c);
    } else if (!word.empty()) {
      words.push_back(std::move(word));
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

// Numbers the cards from 1 in recall order, so the ordinal a user answers with indexes the same
// list.
std::string which_one_text(const std::vector<CardMention>& cards) {
  std::string text(texts::kWhichOne);
  int position = 0;
  for (const CardMention& card : cards) text += filled(texts::kNumberedLine, ++position, card.title);
  return text;
}

}  // namespace

// Walks assistant turns from newest to oldest. last_call comes only from the newest assistant
// turn, and only if it made calls. cards come from the newest call, across all turns, that showed
// any, so an answer without cards does not hide older ones.
Recall recall_from(const std::vector<Turn>& history) {
  Recall recall;
  bool latest_answer = true;
  for (auto turn = history.rbegin(); turn != history.rend(); ++turn) {
    if (turn->role != Role::assistant) continue;
    if (latest_answer && !turn->tools.empty()) recall.last_call = turn->tools.back();
    latest_answer = false;
    for (auto tool = turn->tools.rbegin(); tool != turn->tools.rend(); ++tool) {
      if (!tool->cards.empty()) {
        recall.cards = tool->cards;
        return recall;
      }
    }
  }
  return recall;
}

// The reference must contain exactly one word besides the kAround fillers, and that word must be a
// pronoun or an ordinal. "a segunda tarefa" gives 2, while "a segunda reunião" and a reference of
// fillers alone give nullopt.
std::optional<Pointer> pointer_in(std::string_view reference) {
  std::optional<Pointer> found;
  for (const std::string& word : words_of(reference)) {
    if (listed(kAround, word)) continue;
    if (found) return std::nullopt;  // a second meaningful word: a title, not a pointer
    if (listed(kPronouns, word)) {
      found = Pointer{kPronoun};
      continue;
    }
    auto ordinal = std::find_if(std::begin(kOrdinals), std::end(kOrdinals),
                                [&](const auto& entry) { return entry.first == word; });
    if (ordinal == std::end(kOrdinals)) return std::nullopt;
    found = Pointer{ordinal->second};
  }
  return found;
}

std::variant<CardMention, std::string> pointed_card(const Pointer& pointer,
                                                    const Recall& recall) {
  const std::vector<CardMention>& cards = recall.cards;
  if (cards.empty()) {
    return std::string(texts::kNoCardInConversation);
  }
  if (pointer.position == kPronoun) {
    if (cards.size() == 1) return cards.front();
    return which_one_text(cards);
  }
  if (pointer.position == kLast) return cards.back();
  // An ordinal past the end of the list, such as "a terceira" with two cards, answers with how
  // many the list had and then lists them numbered.
  if (static_cast<std::size_t>(pointer.position) > cards.size()) {
    return filled(texts::kListHad, count_of(cards.size(), texts::kTasks)) + which_one_text(cards);
  }
  return cards[static_cast<std::size_t>(pointer.position) - 1];
}

}  // namespace tevra::architect
