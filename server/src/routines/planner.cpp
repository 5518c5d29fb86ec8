/*
 * Builds routine suggestions for a goal, either with the rules in this file or through a
 * generation::Generator. suggest_locally makes three fixed suggestions (daily, a weekly long
 * session and a biweekly review) from the accent-folded words of the goal and context.
 * refine_locally finds keywords in the feedback and steps each suggestion's frequency, minutes,
 * duration, difficulty or time of day. suggest, refine and plan_wish give the generator a task
 * with instructions, input, the matching local function as write_locally, and a check built on
 * read_suggestions. They then read the output back into Suggestion values.
 */
#include "routines/planner.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <regex>
#include <stdexcept>

#include "common/text.hpp"
#include "game/rules.hpp"
#include "routines/texts.hpp"

namespace tevra::routines {

namespace {

// Goals longer than 60 characters (UTF-8 characters, not bytes) are cut for titles and templates.
constexpr std::size_t kShortGoalLength = 60;
// The daily reward is five times the difficulty, so difficulty 3 gives 15.
constexpr int kRewardPerDifficulty = 5;
// Scaled minutes stay within kMinMinutes to kMaxMinutes, that is 5 to 240.
constexpr int kMaxMinutes = 240;
constexpr int kMinMinutes = 5;
// step_difficulty never raises a suggestion above 13, even where the scale goes higher.
constexpr int kHardestSuggested = 13;

// Lower-case ASCII with the accents of Portuguese letters taken off, so
// "Manhã" and "manha" read alike.
std::string folded(std::string_view text) {
  // Matches whole UTF-8 byte sequences, so each accented letter becomes one ASCII letter. All
  // other bytes are copied as they are and then lower-cased by ascii_lower.
  static constexpr std::array<std::pair<std::string_view, char>, 24> kLetters{{
      {"á", 'a'}, {"à", 'a'}, {"â", 'a'}, {"ã", 'a'}, {"é", 'e'}, {"ê", 'e'},
      {"í", 'i'}, {"ó", 'o'}, {"ô", 'o'}, {"õ", 'o'}, {"ú", 'u'}, {"ç", 'c'},
      {"Á", 'a'}, {"À", 'a'}, {"Â", 'a'}, {"Ã", 'a'}, {"É", 'e'}, {"Ê", 'e'},
      {"Í", 'i'}, {"Ó", 'o'}, {"Ô", 'o'}, {"Õ", 'o'}, {"Ú", 'u'}, {"Ç", 'c'},
  }};
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    bool replaced = false;
    for (const auto& [letter, plain] : kLetters) {
      // substr stops at the end of text, so a cut-off sequence at the end fails to match and is
      // copied byte by byte.
      if (text.substr(i, letter.size()) == letter) {
        out.push_back(plain);
        i += letter.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) out.push_back(text[i++]);
  }
  return common::ascii_lower(out);
}

// A plain substring search, so a keyword also matches inside longer words: "corr" finds both
// "correr" and "percorrer".
bool has_any(const std::string& text, std::initializer_list<std::string_view> words) {
  return std::any_of(words.begin(), words.end(),
                     [&](std::string_view word) { return text.find(word) != std::string::npos; });
}

// The goal cut at a word boundary, short enough for a title.
std::string short_goal(std::string_view goal) {
  std::string text(common::trim(goal));
  if (common::utf8_length(text) <= kShortGoalLength) return text;
  std::size_t cut = 0;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size() && characters < kShortGoalLength; ++i) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so only lead bytes are counted.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++characters;
    // cut ends at the last space seen before the 60th character.
    if (text[i] == ' ') cut = i;
    // If no space was seen by then, the cut falls at the 60th character's first byte, so a single
    // long word is still cut.
    if (characters == kShortGoalLength && cut == 0) cut = i;
  }
  // The ellipsis is added after trimming, so the text never ends in a space before it.
  return std::string(common::trim(text.substr(0, cut))) + "…";
}

// The first matching group wins, in the order estudo, corpo, mente; anything else is pratica. "ler
// " ends in a space, which the trailing space the caller adds lets a final word match.
std::string area_label(const std::string& words) {
  if (has_any(words, {"estud", "aprend", "ler ", "leitura", "curso", "idioma", "ingles", "python",
                      "program", "matematica", "prova", "enem", "livro"})) {
    return "estudo";
  }
  if (has_any(words, {"corr", "trein", "academia", "exercicio", "caminh", "yoga", "along",
                      "nadar", "pedal"})) {
    return "corpo";
  }
  if (has_any(words, {"medit", "dormir", "sono", "respira", "diario", "gratidao"})) return "mente";
  return "pratica";
}

// For example, 30 days gives 25 minutes, and anything over 180 days gives 40.
int minutes_for(int duration_days) {
  if (duration_days <= 14) return 15;
  if (duration_days <= 60) return 25;
  if (duration_days <= 180) return 30;
  return 40;
}

struct TimeOfDay {
  std::string_view word;  // as folded text names it
  std::string_view label;
  std::string_view prefix;
};

constexpr std::array<TimeOfDay, 3> kTimesOfDay{{
    {"manha", texts::kMorningLabel, texts::kMorningPrefix},
    {"tarde", texts::kAfternoonLabel, texts::kAfternoonPrefix},
    {"noite", texts::kEveningLabel, texts::kEveningPrefix},
}};

// The first match in morning, afternoon, evening order wins, so a text naming both manha and noite
// gets the morning entry.
const TimeOfDay* time_of_day_in(const std::string& words) {
  for (const TimeOfDay& time : kTimesOfDay) {
    if (words.find(time.word) != std::string::npos) return &time;
  }
  return nullptr;
}

// The weekdays a text names ("seg" ... "dom"), 0 Sunday ... 6 Saturday.
std::vector<int> weekdays_in(const std::string& words) {
  static constexpr std::array<std::string_view, 7> kNames{"dom", "seg", "ter", "qua",
                                                          "qui", "sex", "sab"};
  std::vector<int> days;
  // Takes letter runs of the folded text as words, so digits and punctuation separate them.
  static const std::regex kWord("[a-z]+");
  for (auto it = std::sregex_iterator(words.begin(), words.end(), kWord); it != std::sregex_iterator();
       ++it) {
    std::string word = it->str();
    for (int day = 0; day < 7; ++day) {
      // A word counts when it starts with a day's prefix and has at most 8 letters, so "segunda"
      // and "sabado" match. Days already found are skipped.
      if (word.rfind(kNames[day], 0) == 0 && word.size() <= 8 &&
          std::find(days.begin(), days.end(), day) == days.end()) {
        days.push_back(day);
      }
    }
  }
  std::sort(days.begin(), days.end());
  return days;
}

std::string objective(int minutes, std::string_view action) {
  // The minutes lead the objective; scale_minutes later rewrites the first number followed by "
  // minutos".
  return std::to_string(minutes) + std::string(texts::kMinutesOf) + std::string(action);
}

void set_time_of_day(Suggestion& suggestion, const TimeOfDay& time) {
  // Removes every time of day's label and prefix before adding the new one, so applying a time
  // twice, or switching times, leaves only one.
  for (const TimeOfDay& other : kTimesOfDay) {
    std::erase(suggestion.card_labels, std::string(other.label));
    if (suggestion.objective_per_day.rfind(other.prefix, 0) == 0) {
      suggestion.objective_per_day.erase(0, other.prefix.size());
    }
  }
  suggestion.card_labels.emplace_back(time.label);
  suggestion.objective_per_day = std::string(time.prefix) + suggestion.objective_per_day;
}

void set_difficulty(Suggestion& suggestion, int difficulty) {
  suggestion.card_difficulty = difficulty;
  // The reward is always recomputed from the difficulty, so the two never drift apart.
  suggestion.reward_exp_per_day = kRewardPerDifficulty * difficulty;
}

// Scales the first "N minutos" of the objective.
void scale_minutes(Suggestion& suggestion, double factor) {
  static const std::regex kMinutes("(\\d+) minutos");
  std::smatch match;
  // Only the first match is changed, and an objective without one is left as it is. For example,
  // 25 minutos scaled by 2/3 becomes 17 minutos.
  if (!std::regex_search(suggestion.objective_per_day, match, kMinutes)) return;
  int minutes = std::stoi(match[1].str());
  int scaled = std::clamp(static_cast<int>(std::lround(minutes * factor)), kMinMinutes, kMaxMinutes);
  suggestion.objective_per_day.replace(static_cast<std::size_t>(match.position(1)),
                                       static_cast<std::size_t>(match.length(1)),
                                       std::to_string(scaled));
}

void scale_duration(Suggestion& suggestion, double factor) {
  // For example, 30 days times 0.75 is 22.5, which rounds to 23. The result stays within 1 to
  // kMaxDurationDays.
  suggestion.duration_days = std::clamp(static_cast<int>(std::lround(suggestion.duration_days * factor)),
                                        1, kMaxDurationDays);
}

// One step along DAILY → WEEKDAY → CUSTOM (Mon, Wed, Fri) → WEEKLY → BIWEEKLY;
// fewer moves right, more moves left.
void step_frequency(Suggestion& suggestion, bool fewer) {
  static const std::vector<int> kThreeDays{1, 3, 5};
  static constexpr std::array<std::string_view, 5> kLadder{"DAILY", "WEEKDAY", "CUSTOM", "WEEKLY",
                                                           "BIWEEKLY"};
  auto found = std::find(kLadder.begin(), kLadder.end(), suggestion.recurrence);
  // A recurrence not on the ladder is treated as DAILY.
  int position = found == kLadder.end() ? 0 : static_cast<int>(found - kLadder.begin());
  if (suggestion.recurrence == "CUSTOM" && suggestion.custom_days.size() > kThreeDays.size()) {
    position = 1;  // more than three days reads as nearly every weekday
  }
  // A step past either end stays at that end, so asking for fewer days from BIWEEKLY leaves it
  // BIWEEKLY.
  position = std::clamp(position + (fewer ? 1 : -1), 0, static_cast<int>(kLadder.size()) - 1);
  suggestion.recurrence = std::string(kLadder[static_cast<std::size_t>(position)]);
  // Landing on CUSTOM sets Monday, Wednesday and Friday; landing anywhere else clears the custom
  // days.
  suggestion.custom_days = suggestion.recurrence == "CUSTOM" ? kThreeDays : std::vector<int>{};
}

void step_difficulty(Suggestion& suggestion, bool easier) {
  const auto* scale = std::begin(game::kDifficultyScale);
  const auto* end = std::end(game::kDifficultyScale);
  const auto* found = std::find(scale, end, suggestion.card_difficulty);
  // A difficulty not on the scale is treated as the scale's second entry.
  if (found == end) found = scale + 1;
  if (easier && found != scale) --found;
  // Easier stops at the first entry. Harder stops at the last entry, or before any entry above 13.
  if (!easier && found + 1 != end && *(found + 1) <= kHardestSuggested) ++found;
  set_difficulty(suggestion, *found);
}

void check_suggestion_list(const nlohmann::json& list, std::vector<http::ValidationIssue>& issues) {
  // read_suggestions records its own issues; an empty list is reported only when nothing else is
  // wrong.
  auto read = read_suggestions(list, {"suggestions"}, issues);
  if (issues.empty() && read.empty()) {
    issues.push_back({{"suggestions"}, "empty", "value_error"});
  }
}

generation::SchemaCheck suggestions_check() {
  // Returns nullopt when the output passes; otherwise returns the first issue's message as the
  // failure text.
  return [](const nlohmann::json& output) -> std::optional<std::string> {
    if (!output.is_object() || !output.contains("suggestions")) return "no suggestions list";
    std::vector<http::ValidationIssue> issues;
    check_suggestion_list(output["suggestions"], issues);
    if (issues.empty()) return std::nullopt;
    return issues.front().msg;
  };
}

std::vector<Suggestion> read_checked(const nlohmann::json& output) {
  std::vector<http::ValidationIssue> issues;
  // at() throws if the suggestions member is missing. Issues gathered here are not returned.
  return read_suggestions(output.at("suggestions"), {"suggestions"}, issues);
}

// Appended to every task's instructions, so each generated list uses the same fields and ranges.
constexpr std::string_view kSuggestionShape =
    " Cada sugestão: {\"title\", \"description\", \"recurrence\" (DAILY, WEEKDAY, WEEKLY,"
    " BIWEEKLY ou CUSTOM), \"custom_days\" (0 domingo a 6 sábado, só para CUSTOM),"
    " \"objective_per_day\", \"card_difficulty\" (1, 2, 3, 5, 8, 13 ou 21),"
    " \"card_name_template\", \"card_labels\" (lista), \"duration_days\" (1 a 365),"
    " \"reward_exp_per_day\" (0 a 500)}. Escreva em português do Brasil.";

nlohmann::json goal_input(const GoalRequest& request) {
  return {{"goal", request.goal},
          {"context", request.context},
          {"duration_days", request.duration_days}};
}

}  // namespace

std::vector<Suggestion> suggest_locally(const GoalRequest& request) {
  // The trailing space lets keywords that end in a space match the last word.
  std::string words = folded(request.goal + " " + request.context + " ");
  std::string goal = short_goal(request.goal);
  int minutes = minutes_for(request.duration_days);
  std::vector<std::string> labels{std::string(texts::kRoutineLabel), area_label(words)};

  Suggestion daily{.title = std::string(texts::kDailyTitle) + goal,
                   .description = std::string(texts::kDailyDescription),
                   .recurrence = "DAILY",
                   .objective_per_day = objective(minutes, goal),
                   .card_name_template = goal + std::string(texts::kDailyTemplate),
                   .card_labels = labels,
                   .duration_days = request.duration_days};
  // Weekdays come from the context alone. Naming any of them turns the daily suggestion into
  // CUSTOM on those days.
  if (auto days = weekdays_in(folded(request.context)); !days.empty()) {
    daily.recurrence = "CUSTOM";
    daily.custom_days = days;
  }
  // Difficulties 2, 5 and 3 give rewards of 10, 25 and 15 per day.
  set_difficulty(daily, 2);

  // The weekly session triples the daily minutes, so 30 become 90.
  Suggestion long_session{.title = std::string(texts::kLongTitle) + goal,
                          .description = std::string(texts::kLongDescription),
                          .recurrence = "WEEKLY",
                          .objective_per_day = objective(3 * minutes, goal),
                          .card_name_template = goal + std::string(texts::kLongTemplate),
                          .card_labels = labels,
                          .duration_days = request.duration_days};
  set_difficulty(long_session, 5);

  Suggestion review{.title = std::string(texts::kReviewTitle) + goal,
                    .description = std::string(texts::kReviewDescription),
                    .recurrence = "BIWEEKLY",
                    .objective_per_day = std::string(texts::kReviewObjective) + goal,
                    .card_name_template = goal + std::string(texts::kReviewTemplate),
                    .card_labels = labels,
                    .duration_days = request.duration_days};
  set_difficulty(review, 3);

  std::vector<Suggestion> suggestions{daily, long_session, review};
  // A time of day named in the context adds its label and prefix to all three suggestions.
  if (const TimeOfDay* time = time_of_day_in(folded(request.context))) {
    for (Suggestion& suggestion : suggestions) set_time_of_day(suggestion, *time);
  }
  return suggestions;
}

std::vector<Suggestion> refine_locally(const RefineRequest& request) {
  // With no previous suggestions, the local ones for the goal are refined instead.
  std::vector<Suggestion> suggestions =
      request.previous.empty() ? suggest_locally(request.goal) : request.previous;
  // The feedback is folded, so accents and case do not matter in the keyword checks below.
  std::string words = folded(request.feedback);
  bool fewer_days = has_any(words, {"menos dias", "menos vezes", "muitos dias", "menos frequen"});
  bool more_days = has_any(words, {"mais dias", "mais vezes", "todo dia", "mais frequen"});
  bool shorter = has_any(words, {"mais curt", "menos tempo", "muito longa", "muito longo"});
  bool longer = has_any(words, {"mais long", "mais tempo"});
  bool easier = has_any(words, {"mais facil", "muito dificil", "dificuldade muito alta"});
  bool harder = has_any(words, {"mais dificil", "muito facil"});
  const TimeOfDay* time = time_of_day_in(words);
  // Feedback matching none of the keywords is appended to every description instead.
  bool understood = fewer_days || more_days || shorter || longer || easier || harder || time;

  for (Suggestion& suggestion : suggestions) {
    // Opposite requests cancel each other: asking for both fewer and more days changes nothing.
    if (fewer_days != more_days) step_frequency(suggestion, fewer_days);
    if (shorter != longer) {
      // Shorter scales minutes by 2/3 and duration by 3/4; longer scales both by 1.5.
      scale_minutes(suggestion, shorter ? 2.0 / 3.0 : 1.5);
      scale_duration(suggestion, shorter ? 0.75 : 1.5);
    }
    if (easier != harder) step_difficulty(suggestion, easier);
    if (time) set_time_of_day(suggestion, *time);
    if (!understood) {
      suggestion.description += std::string(texts::kFeedbackNoted) +
                                std::string(common::trim(request.feedback)) + ".";
    }
  }
  return suggestions;
}

WishPlan plan_wish_locally(const std::string& title, const std::string& description) {
  // Reuses suggest_locally, with the title as the goal and the description as the context, over
  // kWishPlanDays.
  return {std::string(texts::kPlanSummaryStart) + std::to_string(kWishPlanDays) +
              std::string(texts::kPlanSummaryMiddle) + short_goal(title) +
              std::string(texts::kPlanSummaryEnd),
          suggest_locally({title, description, kWishPlanDays})};
}

std::vector<Suggestion> suggest(const generation::Generator& generator, const GoalRequest& request) {
  // write_locally captures request by reference, so the task must not be used after suggest
  // returns.
  generation::Task task{
      .kind = "routine suggestions",
      .instructions = "Proponha de 1 a 5 metas recorrentes que levem ao objetivo do usuário, em"
                      " passos pequenos e possíveis. Responda {\"suggestions\": [...]}." +
                      std::string(kSuggestionShape),
      .input = goal_input(request),
      .write_locally = [&] { return nlohmann::json{{"suggestions", suggestions_json(suggest_locally(request))}}; },
      .check = suggestions_check()};
  return read_checked(generator.run(task).output);
}

std::vector<Suggestion> refine(const generation::Generator& generator, const RefineRequest& request) {
  // The input carries the goal fields plus the previous suggestions and the raw feedback.
  nlohmann::json input = goal_input(request.goal);
  input["previous_suggestions"] = suggestions_json(request.previous);
  input["feedback"] = request.feedback;
  generation::Task task{
      .kind = "routine refinement",
      .instructions = "Reescreva as sugestões anteriores seguindo o feedback do usuário (por"
                      " exemplo menos dias, sessões mais curtas, outro horário), mudando só o que"
                      " ele pede. Responda {\"suggestions\": [...]}." +
                      std::string(kSuggestionShape),
      .input = std::move(input),
      .write_locally = [&] { return nlohmann::json{{"suggestions", suggestions_json(refine_locally(request))}}; },
      .check = suggestions_check()};
  return read_checked(generator.run(task).output);
}

WishPlan plan_wish(const generation::Generator& generator, const std::string& title,
                   const std::string& description) {
  generation::Task task{
      .kind = "wish plan",
      .instructions = "Transforme o desejo do usuário num plano de " + std::to_string(kWishPlanDays) +
                      " dias: um resumo curto e de 1 a 5 metas recorrentes. Responda"
                      " {\"plan_summary\": \"...\", \"suggestions\": [...]}." +
                      std::string(kSuggestionShape),
      .input = {{"title", title}, {"description", description}},
      .write_locally =
          [&] {
            WishPlan plan = plan_wish_locally(title, description);
            return nlohmann::json{{"plan_summary", plan.plan_summary},
                                  {"suggestions", suggestions_json(plan.quests)}};
          },
      .check = [](const nlohmann::json& output) -> std::optional<std::string> {
        // Requires plan_summary to be a string before applying the same suggestions check.
        if (!output.is_object() || !output.contains("plan_summary") ||
            !output["plan_summary"].is_string()) {
          return "no plan_summary";
        }
        return suggestions_check()(output);
      }};
  auto output = generator.run(task).output;
  // get<std::string> assumes plan_summary is a string, which the task's check requires.
  return {output["plan_summary"].get<std::string>(), read_checked(output)};
}

}  // namespace tevra::routines
