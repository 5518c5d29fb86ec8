/*
 * Reads a Portuguese chat message without a model and returns either one tool call, with its
 * arguments, a lead line and a gist, or a direct reply. understand tokenizes and folds the
 * message, then tries its rules in a fixed order: guided session, a pick after an ambiguous match,
 * sprint, create, move, delete, a question about completed cards, complete, keyword topics, and
 * finally an elliptic follow-up; if nothing fits, it answers with help. The first rule that fits
 * wins, so this order settles overlaps between rules. Pointers go through the followups functions
 * against the Recall passed in. Dates are reckoned from today, whose first four characters are
 * read as the year.
 */
#include "architect/understanding/intents.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "architect/texts.hpp"
#include "architect/tools/agent_text.hpp"
#include "architect/tools/tool_limits.hpp"
#include "architect/tools/tool_names.hpp"
#include "architect/understanding/folding.hpp"
#include "board/cards.hpp"
#include "common/dates.hpp"
#include "common/text.hpp"
#include "game/rules.hpp"

namespace tevra::architect {

namespace {

using Words = std::initializer_list<std::string_view>;

// Used when a create request has no difficulty clause at all.
constexpr int kDefaultDifficulty = 2;
// Stands for a difficulty the user wrote that is no number: off the scale.
constexpr int kUnreadableDifficulty = 0;
// Courtesy words do not count toward this window, so "oi tevra, por favor, crie ..." still finds
// "crie".
constexpr std::size_t kVerbWindow = 4;  // a request's verb comes within its first words

// "nova" and "novo" are listed here, but names_new_card accepts them only when a card noun
// follows.
constexpr std::string_view kCreateVerbs[]{"crie",    "criar",    "cria",     "adicione", "adicionar",
                             "adiciona", "inclua",  "incluir",  "anote",    "anotar",
                             "cadastre", "registre", "nova",    "novo"};
constexpr std::string_view kMoveVerbs[]{"mova",  "mover",  "move",   "passe", "passa",
                           "passar", "coloque", "colocar", "coloca", "leve",  "levar",
                           "mude",  "mudar",  "jogue",  "arraste", "manda", "mande"};
// Past forms such as "terminei" and "finalizei" are included, so "terminei o relatório" completes
// the card.
constexpr std::string_view kCompleteVerbs[]{"conclua",   "concluir", "conclui",  "complete", "completar",
                               "finalize",  "finalizar", "termine", "terminar", "terminei",
                               "marque",    "marcar",   "feche",    "fechar",   "finalizei",
                               "completei"};
constexpr std::string_view kDeleteVerbs[]{"apague",   "apagar",  "apaga",   "remova",  "remover", "remove",
                             "exclua",   "excluir", "exclui",  "delete",  "deletar", "arquive",
                             "arquivar", "arquiva", "descarte", "descartar", "tire",  "tirar"};
// Skipped before a new card's title: "crie uma tarefa de revisar X" gives the title "revisar X".
constexpr std::string_view kFillers[]{"a",    "o",     "as",     "os",      "uma",    "um",   "nova",
                         "novo", "minha", "meu",    "tarefa",  "tarefas", "card", "cards",
                         "cartao", "task", "item",  "atividade", "chamada", "chamado", "titulo",
                         "de",   "por",   "favor",  "tevra",   "pode",   "voce"};
constexpr std::string_view kCourtesy[]{"por", "favor", "tevra", "voce", "pode", "poderia", "me", "ai", "ola",
                          "oi"};

// The original form feeds titles and references; the folded form feeds every comparison.
struct Token {
  std::string original;  // as written, punctuation around it removed
  std::string word;      // folded
};

using WordList = std::span<const std::string_view>;

bool one_of(std::string_view word, WordList words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

bool one_of(std::string_view word, Words words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

// Repeats until no mark is left at either end, so "(“x”)." becomes "x". Marks inside a word stay,
// and "/" is not a mark, so "15/12." becomes "15/12".
std::string strip_punctuation(std::string_view text) {
  constexpr std::string_view kMarks[] = {"“", "”", "\"", "'", ",", ".", ";", ":", "!",
                                         "?", "(", ")", "«", "»"};
  bool changed = true;
  while (changed && !text.empty()) {
    changed = false;
    for (std::string_view mark : kMarks) {
      if (text.starts_with(mark)) {
        text.remove_prefix(mark.size());
        changed = true;
      }
      if (text.ends_with(mark)) {
        text.remove_suffix(mark.size());
        changed = true;
      }
    }
  }
  return std::string(text);
}

// Splits on ASCII whitespace only. A token that is all punctuation is dropped, so indexes count
// only the remaining tokens.
std::vector<Token> tokenize(std::string_view message) {
  std::vector<Token> tokens;
  std::size_t at = 0;
  while (at < message.size()) {
    std::size_t start = message.find_first_not_of(" \t\r\n", at);
    if (start == std::string_view::npos) break;
    std::size_t end = message.find_first_of(" \t\r\n", start);
    if (end == std::string_view::npos) end = message.size();
    std::string original = strip_punctuation(message.substr(start, end - start));
    if (!original.empty()) tokens.push_back({original, fold(original)});
    at = end;
  }
  return tokens;
}

// Joins the original forms with single spaces; a "to" past the end is clipped to the token count.
std::string join(const std::vector<Token>& tokens, std::size_t from, std::size_t to) {
  std::string text;
  for (std::size_t i = from; i < to && i < tokens.size(); ++i) {
    if (!text.empty()) text += " ";
    text += tokens[i].original;
  }
  return text;
}

// Matches inside words as well, which lets stems such as "conclu" cover "concluí" and
// "concluídas".
bool has(std::string_view folded, std::string_view part) {
  return folded.find(part) != std::string_view::npos;
}

bool has_any(std::string_view folded, Words parts) {
  return std::any_of(parts.begin(), parts.end(),
                     [&](std::string_view part) { return has(folded, part); });
}

// The index of the first word, within the first few that are not courtesy,
// that is one of verbs.
std::optional<std::size_t> verb_at(const std::vector<Token>& tokens, WordList verbs) {
  // The verb test runs before the count, so the verb may be the fourth non-courtesy word but no
  // later.
  std::size_t seen = 0;
  for (std::size_t i = 0; i < tokens.size() && seen < kVerbWindow; ++i) {
    if (one_of(tokens[i].word, verbs)) return i;
    if (!one_of(tokens[i].word, kCourtesy)) ++seen;
  }
  return std::nullopt;
}

struct ListName {
  std::string_view list;
  std::size_t length;  // words it takes
};

// A column named at tokens[i]: "to do", "a fazer", "doing", "em andamento",
// "done", "concluído", ...
std::optional<ListName> list_at(const std::vector<Token>& tokens, std::size_t i) {
  // Two-word names are tried first, so "a fazer" names To Do instead of leaving "a" as an article;
  // a lone "fazer" names To Do too.
  if (i >= tokens.size()) return std::nullopt;
  const std::string& word = tokens[i].word;
  const std::string next = i + 1 < tokens.size() ? tokens[i + 1].word : "";
  if ((word == "to" && next == "do") || (word == "a" && next == "fazer")) {
    return ListName{board::kToDo, 2};
  }
  if (word == "em" && (next == "andamento" || next == "progresso")) {
    return ListName{board::kDoing, 2};
  }
  if (one_of(word, {"todo", "fazer", "pendente", "pendentes", "backlog"})) {
    return ListName{board::kToDo, 1};
  }
  if (one_of(word, {"doing", "andamento", "fazendo", "progresso"})) {
    return ListName{board::kDoing, 1};
  }
  // Every form that names Done is a single word; none of them takes two.
  if (one_of(word, {"done", "feito", "feita", "feitos", "feitas", "concluido", "concluida",
                    "concluidos", "concluidas", "pronto", "pronta", "prontos", "prontas",
                    "finalizado", "finalizada"})) {
    return ListName{board::kDone, 1};
  }
  return std::nullopt;
}

// Returns true for an empty word; every caller excludes the empty case first.
bool all_digits(std::string_view word) {
  return std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Starts like "dd/": the user meant a date, readable or not.
bool looks_like_slash_date(std::string_view word) {
  // One or two digits and then a slash, whatever follows, so "31/02" and "15/xx" count.
  // create_card then reports the date as unreadable instead of folding it into the title.
  auto slash = word.find('/');
  return slash != std::string_view::npos && slash > 0 && slash <= 2 &&
         all_digits(word.substr(0, slash));
}

// Reads a few spelled numbers or a string of one to three digits, so stoi never overflows; "007"
// gives 7.
std::optional<int> number_word(std::string_view word) {
  static constexpr std::pair<std::string_view, int> kNumbers[] = {
      {"um", 1},     {"uma", 1},   {"dois", 2},  {"duas", 2},   {"tres", 3},
      {"cinco", 5},  {"oito", 8},  {"treze", 13}, {"vinte e um", 21}};
  for (auto [name, value] : kNumbers) {
    if (word == name) return value;
  }
  if (word.empty() || word.size() > 3) return std::nullopt;
  if (!all_digits(word)) return std::nullopt;
  return std::stoi(std::string(word));
}

// "dd/mm" or "dd/mm/aaaa" as a day on or after today.
std::optional<std::string> slash_date(std::string_view word, std::string_view today) {
  // The day and month must each be one to three digits. A dd/mm without a year takes today's year
  // and moves to the next year if that day is already behind today. A date with the year written
  // never moves.
  auto slash = word.find('/');
  if (slash == std::string_view::npos || slash == 0 || slash > 2) return std::nullopt;
  auto day = number_word(word.substr(0, slash));
  std::string_view rest = word.substr(slash + 1);
  auto second = rest.find('/');
  auto month = number_word(rest.substr(0, second));
  if (!day || !month) return std::nullopt;
  int year = std::stoi(std::string(today.substr(0, 4)));
  if (second != std::string_view::npos) {
    // Four digits and nothing else: "+999" and "abcd" are not years.
    std::string_view year_text = rest.substr(second + 1);
    if (year_text.size() != 4 || !all_digits(year_text)) return std::nullopt;
    year = std::stoi(std::string(year_text));
  }
  // parse_day decides whether the text names a real day; when it gives nothing, slash_date gives
  // nothing.
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, *month, *day);
  auto parsed = common::parse_day(text);
  if (parsed && second == std::string_view::npos && *parsed < today) {
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year + 1, *month, *day);
    parsed = common::parse_day(text);
  }
  return parsed;
}

// length is how many tokens the deadline used.
struct Deadline {
  std::string day;
  std::size_t length;
};

// A deadline written at tokens[i]: "hoje", "amanhã", "depois de amanhã",
// "em 3 dias", "15/12".
std::optional<Deadline> deadline_at(const std::vector<Token>& tokens, std::size_t i,
                                    std::string_view today) {
  if (i >= tokens.size()) return std::nullopt;
  const std::string& word = tokens[i].word;
  auto word_at = [&](std::size_t k) { return k < tokens.size() ? tokens[k].word : ""; };
  if (word == "hoje") return Deadline{std::string(today), 1};
  if (word == "amanha") return Deadline{common::add_days(today, 1), 1};
  if (word == "depois" && word_at(i + 1) == "de" && word_at(i + 2) == "amanha") {
    return Deadline{common::add_days(today, 2), 3};
  }
  // The third word only has to begin with "dia", so both "dia" and "dias" work, and the count may
  // be spelled: "em três dias".
  if (word == "em" && word_at(i + 2).starts_with("dia")) {
    if (auto days = number_word(word_at(i + 1))) return Deadline{common::add_days(today, *days), 3};
  }
  if (auto day = slash_date(word, today)) return Deadline{*day, 1};
  return std::nullopt;
}

// Curly quotes are tried before straight ones. An empty pair is skipped, and the text between a
// pair is trimmed.
std::string quoted_title(std::string_view message) {
  for (auto [open, close] : {std::pair<std::string_view, std::string_view>{"“", "”"},
                             {"\"", "\""}}) {
    auto start = message.find(open);
    if (start == std::string_view::npos) continue;
    start += open.size();
    auto end = message.find(close, start);
    if (end != std::string_view::npos && end > start) {
      return std::string(common::trim(message.substr(start, end - start)));
    }
  }
  return {};
}

// A tool call with no reply text; the caller's lead is said before the call runs.
Understanding with_tool(std::string_view tool, nlohmann::json args, std::string lead,
                        std::string_view gist) {
  return {std::string(tool), std::move(args), std::move(lead), {}, std::string(gist)};
}

Understanding with_tool(std::string_view tool, nlohmann::json args, texts::Intent intent) {
  return with_tool(tool, std::move(args), std::string(intent.lead), intent.gist);
}

// No tool, an empty args object, and the reply to give instead.
Understanding reply_only(std::string reply, std::string_view gist) {
  return {{}, nlohmann::json::object(), {}, std::move(reply), std::string(gist)};
}

Understanding reply_only(texts::Reply reply) {
  return reply_only(std::string(reply.text), reply.gist);
}

// "A dificuldade deve ser 1, 2, 3, 5, 8, 13 ou 21.", from the game's scale.
std::string difficulty_scale_text() {
  // The last value is joined with kScaleLastJoin and the others with ", ".
  std::string values;
  const std::size_t count = std::size(game::kDifficultyScale);
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) values += i + 1 == count ? texts::kScaleLastJoin : std::string_view(", ");
    values += std::to_string(game::kDifficultyScale[i]);
  }
  return filled(texts::kDifficultyScale, values);
}

// "nova" and "novo" only ask for a card when one is named right after
// them ("nova tarefa ..."), unlike "o que há de novo?".
bool names_new_card(const std::vector<Token>& tokens, std::size_t verb) {
  if (!one_of(tokens[verb].word, {"nova", "novo"})) return true;
  return verb + 1 < tokens.size() &&
         one_of(tokens[verb + 1].word, {"tarefa", "card", "cartao", "task", "item"});
}

Understanding understand_create(const std::vector<Token>& tokens, std::size_t verb,
                                std::string_view message, std::string_view today) {
  // start skips fillers after the verb, so the title begins at the first word that carries
  // meaning.
  std::size_t start = verb + 1;
  while (start < tokens.size() && one_of(tokens[start].word, kFillers)) ++start;

  std::optional<int> difficulty;
  std::optional<std::string> due;
  std::string unreadable_date;  // a date the user wrote that names no day
  std::string_view list = board::kToDo;
  std::size_t end = tokens.size();
  // The scan continues to the end of the message: end stops at the first clause, while later
  // clauses still set difficulty, due date or list. A later clause of the same kind overrides an
  // earlier one.
  for (std::size_t i = start; i < tokens.size(); ++i) {
    const std::string& word = tokens[i].word;
    const std::string next = i + 1 < tokens.size() ? tokens[i + 1].word : "";
    bool clause = false;
    // Reads "dificuldade 5", "dif de 5" or "peso = 5". The word after it, or its absence, decides
    // the value.
    if (one_of(word, {"dificuldade", "dif", "peso"}) && i + 1 < tokens.size()) {
      std::size_t at = i + 1;
      if (one_of(tokens[at].word, {"de", "=", "igual"})) ++at;
      // A difficulty that is not a number is off the scale, never the default.
      difficulty = at < tokens.size() ? number_word(tokens[at].word).value_or(kUnreadableDifficulty)
                                      : kUnreadableDifficulty;
      clause = true;
    } else if (auto number = number_word(word);
               number && one_of(next, {"pontos", "ponto", "pts", "pt"})) {
      difficulty = number;
      clause = true;
    } else if (one_of(word, {"para", "pra", "ate", "prazo", "vence", "vencendo", "deadline"})) {
      std::size_t at = i + 1;
      if (at < tokens.size() && one_of(tokens[at].word, {"ate", "para", "o", "dia"})) ++at;
      if (auto deadline = deadline_at(tokens, at, today)) {
        due = deadline->day;
        clause = true;
      } else if (auto named = list_at(tokens, at)) {
        list = named->list;
        clause = true;
      } else if (at < tokens.size() && looks_like_slash_date(tokens[at].word)) {
        unreadable_date = tokens[at].word;
        clause = true;
      }
    } else if (one_of(word, {"em", "na", "no"})) {
      std::size_t at = i + 1;
      if (at < tokens.size() && one_of(tokens[at].word, {"coluna", "lista"})) ++at;
      if (auto named = list_at(tokens, at); named && named->list != board::kDone) {
        list = named->list;
        clause = true;
      } else if (auto named_here = list_at(tokens, i)) {
        list = named_here->list;  // "em andamento"
        clause = true;
      } else if (auto deadline = deadline_at(tokens, i, today)) {
        due = deadline->day;  // "em 3 dias"
        clause = true;
      }
    } else if (word == "com" && one_of(next, {"dificuldade", "dif", "peso", "prazo"})) {
      clause = true;
    } else if (word == "de" && number_word(next) && i + 2 < tokens.size() &&
               one_of(tokens[i + 2].word, {"pontos", "ponto", "pts"})) {
      clause = true;
    }
    // Only the first clause moves end; later clauses leave the title alone.
    if (clause && i < end) end = i;
  }
  // "com" left dangling before a clause ("... com dificuldade 3").
  while (end > start && one_of(tokens[end - 1].word, {"com", "e", "de"})) --end;

  // A quoted title overrides the word span, so quotes keep words such as "para" or "em" inside the
  // title.
  std::string title = quoted_title(message);
  if (title.empty()) title = join(tokens, start, end);
  if (title.empty()) {
    return reply_only(texts::kNoCardTitle);
  }
  // An unreadable date is answered before difficulty is checked, and no card is created.
  if (!unreadable_date.empty()) {
    return reply_only(filled(texts::kUnreadableDate, in_quotes(unreadable_date), in_quotes(title)),
                      texts::kUnreadableDateGist);
  }
  // An absent clause gives the default; an unreadable one gives 0, which the scale check below
  // must refuse.
  int chosen = difficulty.value_or(kDefaultDifficulty);
  if (!game::is_difficulty(chosen)) {
    return reply_only(filled(texts::kWhichDifficulty, difficulty_scale_text(), in_quotes(title)),
                      texts::kOffScaleGist);
  }
  nlohmann::json args{{"title", title}, {"difficulty", chosen}, {"list", list}};
  if (due) args["due"] = *due;
  return with_tool(tools::kCreateCard, std::move(args),
                   filled(texts::kWillCreateCard, in_quotes(title), chosen, list),
                   texts::kCreateCardGist);
}

// The card a request is about: a title as written, or a card of the
// conversation when the request points back ("ela", "a última").
struct Target {
  std::string card;  // the tool's "card" argument: the title as written, or the card's id
  std::string name;  // how the agent names the card
  std::optional<Understanding> unresolved;  // the answer when a pointer names no card
};

// A reference that is not a pointer passes through as written, for resolve_card to match by title.
// A pointer becomes the recalled card's id, which resolve_card checks first.
Target target_of(std::string reference, const Recall& recall) {
  auto pointer = pointer_in(reference);
  if (!pointer) return {reference, reference, std::nullopt};
  auto pointed = pointed_card(*pointer, recall);
  if (const auto* answer = std::get_if<std::string>(&pointed)) {
    return {{}, {}, reply_only(*answer, texts::kUnresolvedReferenceGist)};
  }
  const CardMention& card = std::get<CardMention>(pointed);
  return {card.id, card.title, std::nullopt};
}

// The card a request names: the words after the verb, without articles.
std::string reference_between(const std::vector<Token>& tokens, std::size_t from,
                              std::size_t to, std::string_view message) {
  // A quoted title wins. Otherwise leading articles and card nouns are dropped, and so is a
  // trailing "do quadro".
  std::string quoted_text = quoted_title(message);
  if (!quoted_text.empty()) return quoted_text;
  while (from < to && one_of(tokens[from].word, {"a", "o", "as", "os", "tarefa", "card", "cartao",
                                                 "task", "item", "de", "do", "da"})) {
    ++from;
  }
  while (to > from && one_of(tokens[to - 1].word, {"do", "da", "no", "na", "quadro", "board"})) {
    --to;
  }
  return join(tokens, from, to);
}

bool is_preposition(std::string_view word) {
  return one_of(word, {"para", "pra", "pro", "em", "na", "no"});
}

struct Destination {
  ListName list;
  std::size_t preposition;  // where "para ..." starts
};

// The column a request ends with: "... para Doing", "... para a fazer",
// "... para a coluna Done".
std::optional<Destination> trailing_list(const std::vector<Token>& tokens, std::size_t from) {
  // Only the last two or one tokens are tried as the list name, two first. The list may be
  // preceded by "coluna"/"lista" and then an article, and there must be a preposition before that.
  // In "mova relatório para a coluna Done", the destination starts at "para".
  for (std::size_t length : {2u, 1u}) {
    // At least one token must stand between from and the list name.
    if (tokens.size() < from + length + 1) continue;
    std::size_t at = tokens.size() - length;
    auto named = list_at(tokens, at);
    if (!named || named->length != length) continue;
    std::size_t start = at;
    while (start > from + 1 && one_of(tokens[start - 1].word, {"coluna", "lista"})) --start;
    while (start > from + 2 && one_of(tokens[start - 1].word, {"o", "a"}) &&
           is_preposition(tokens[start - 2].word)) {
      --start;
    }
    // The preposition may sit right after the verb; the reference is then empty and the move asks
    // for a destination.
    if (start > from && is_preposition(tokens[start - 1].word)) {
      return Destination{*named, start - 1};
    }
  }
  return std::nullopt;
}

Understanding understand_move(const std::vector<Token>& tokens, std::size_t verb,
                              std::string_view message, const Recall& recall) {
  // No trailing list, or nothing between the verb and the preposition, both lead to the same
  // request for a destination.
  if (auto destination = trailing_list(tokens, verb + 1)) {
    std::string reference = reference_between(tokens, verb + 1, destination->preposition, message);
    if (!reference.empty()) {
      Target target = target_of(reference, recall);
      if (target.unresolved) return *target.unresolved;
      std::string_view list = destination->list.list;
      return with_tool(tools::kUpdateCard, {{"card", target.card}, {"list", list}},
                       filled(texts::kWillMoveCard, in_quotes(target.name), list),
                       texts::kMoveCardGist);
    }
  }
  return reply_only(texts::kNoDestination);
}

Understanding understand_complete(const std::vector<Token>& tokens, std::size_t verb,
                                  std::string_view message, const Recall& recall) {
  // "como" ends the reference: "marque X como concluída" names only X.
  std::size_t to = tokens.size();
  for (std::size_t i = verb + 1; i < tokens.size(); ++i) {
    if (tokens[i].word == "como") {
      to = i;  // "marque X como concluída"
      break;
    }
  }
  std::string reference = reference_between(tokens, verb + 1, to, message);
  if (reference.empty()) {
    return reply_only(texts::kNoCardToComplete);
  }
  Target target = target_of(reference, recall);
  if (target.unresolved) return *target.unresolved;
  return with_tool(tools::kUpdateCard, {{"card", target.card}, {"list", board::kDone}},
                   filled(texts::kWillCompleteCard, in_quotes(target.name)),
                   texts::kCompleteCardGist);
}

Understanding understand_delete(const std::vector<Token>& tokens, std::size_t verb,
                                std::string_view message, const Recall& recall) {
  // Everything after the verb is the reference, apart from the trimming that reference_between
  // does.
  std::string reference = reference_between(tokens, verb + 1, tokens.size(), message);
  if (reference.empty()) {
    return reply_only(texts::kNoCardToArchive);
  }
  Target target = target_of(reference, recall);
  if (target.unresolved) return *target.unresolved;
  return with_tool(tools::kDeleteCard, {{"card", target.card}},
                   filled(texts::kWillArchiveCard, in_quotes(target.name)),
                   texts::kArchiveCardGist);
}

// "a segunda" in answer to a title that matched several cards: the same
// call again, on the card picked.
std::optional<Understanding> understand_pick(std::string_view message, const Recall& recall) {
  // Applies only when the newest call named a card and showed two or more cards, as an ambiguous
  // match does. recall.cards then holds those same candidates.
  const std::optional<ToolUse>& call = recall.last_call;
  if (!call || !call->args.is_object() || !call->args.contains("card") || call->cards.size() < 2) {
    return std::nullopt;
  }
  auto pointer = pointer_in(message);
  if (!pointer) return std::nullopt;
  auto pointed = pointed_card(*pointer, recall);
  if (const auto* answer = std::get_if<std::string>(&pointed)) {
    return reply_only(*answer, texts::kUnresolvedPickGist);
  }
  const CardMention& card = std::get<CardMention>(pointed);
  // The earlier arguments are kept, such as a list to move to; only "card" is replaced, by the
  // picked card's id.
  nlohmann::json args = call->args;
  args["card"] = card.id;
  return with_tool(call->name, std::move(args), filled(texts::kCardPicked, in_quotes(card.title)),
                   texts::kCardPickedGist);
}

// True for "N dias", for a spelled count before "dia", and for any of the period words anywhere in
// the folded text.
bool names_period(const std::vector<Token>& tokens, std::string_view folded) {
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    if (tokens[i + 1].word.starts_with("dia") && number_word(tokens[i].word)) return true;
  }
  return has_any(folded, {"hoje", "amanha", "semana", "mes"});
}

// The count is clamped into kEventDays, so "0 dias" looks back 1 day. Otherwise "hoje" gives 1,
// "mes" gives 30, and anything else gives 7.
int past_days(const std::vector<Token>& tokens, std::string_view folded) {
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    if (tokens[i + 1].word.starts_with("dia")) {
      if (auto days = number_word(tokens[i].word)) {
        return std::clamp(*days, tools::kEventDays.min, tools::kEventDays.max);
      }
    }
  }
  if (has(folded, "hoje")) return 1;
  if (has(folded, "mes")) return 30;
  return 7;
}

// Only the upper bound of kDueDays is applied, and "hoje" gives 0, meaning nothing beyond today.
int horizon_days(const std::vector<Token>& tokens, std::string_view folded) {
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    if (tokens[i + 1].word.starts_with("dia")) {
      if (auto days = number_word(tokens[i].word)) return std::min(*days, tools::kDueDays.max);
    }
  }
  if (has(folded, "hoje")) return 0;
  if (has(folded, "amanha")) return 1;
  if (has(folded, "mes")) return 30;
  return 7;
}

// Minutes come from "N min" and default to 25. The card comes from a "Card:" line. With 25 minutes
// the warm-up is 2, the review 5 and the main block 18.
std::string guided_plan(const std::vector<Token>& tokens, std::string_view message) {
  int minutes = 25;
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    if (tokens[i + 1].word == "min") {
      if (auto value = number_word(tokens[i].word)) minutes = *value;
    }
  }
  std::string card;
  auto at = message.find("Card:");
  if (at != std::string_view::npos) {
    auto end = message.find('\n', at);
    // 5 is the length of "Card:", so only the text after it, up to the line's end, is kept.
    card = std::string(common::trim(message.substr(at + 5, end == std::string_view::npos
                                                                ? std::string_view::npos
                                                                : end - at - 5)));
  }
  int warm_up = std::max(1, minutes / 10);
  int review = std::max(1, minutes / 5);
  int main_block = std::max(1, minutes - warm_up - review);
  std::string on_card = card.empty() ? std::string() : filled(texts::kGuidedPlanCard, in_quotes(card));
  return filled(texts::kGuidedPlan, minutes, on_card, warm_up, main_block, review);
}

// "e amanhã?" after a question about deadlines, "e no mês?" after one
// about activity: the same question over another period.
std::optional<Understanding> understand_ellipsis(const std::vector<Token>& tokens,
                                                 std::string_view folded, const Recall& recall) {
  // Applies only to a message that starts with "e ", names a period, and has a previous call to
  // repeat.
  if (!folded.starts_with("e ") || !recall.last_call || !names_period(tokens, folded)) {
    return std::nullopt;
  }
  const ToolUse& call = *recall.last_call;
  if (call.name == tools::kCardsByDue || call.name == tools::kOverdueCards) {
    return with_tool(tools::kCardsByDue, {{"days", horizon_days(tokens, folded)}},
                     texts::kDueInPeriodIntent);
  }
  // Activity only looks back, so "amanhã" is not taken as a period for events. The event filters
  // of the earlier call are kept, and only days changes.
  if (call.name == tools::kQueryEvents && !has(folded, "amanha")) {
    nlohmann::json args = call.args.is_object() ? call.args : nlohmann::json::object();
    args["days"] = past_days(tokens, folded);
    return with_tool(tools::kQueryEvents, std::move(args), texts::kEventsInPeriodIntent);
  }
  return std::nullopt;
}

}  // namespace

Understanding understand(std::string_view message, std::string_view today, const Recall& recall) {
  std::vector<Token> tokens = tokenize(message);
  std::string folded = fold(message);

  // The guided session text is answered locally with a plan, and no tool is called.
  if (folded.starts_with("sessao guiada iniciada")) {
    return reply_only(guided_plan(tokens, message), texts::kGuidedSessionGist);
  }
  // Tried before every other rule, so "a segunda" after an ambiguous match is never read as
  // anything else.
  if (auto pick = understand_pick(message, recall)) return *pick;
  // Checked before the card verbs, so any message mentioning "sprint" goes to a sprint tool:
  // finishing words choose finalize, and anything else lists sprints.
  if (has(folded, "sprint")) {
    if (has_any(folded, {"finaliz", "fech", "encerr", "conclu", "termin"})) {
      return with_tool(tools::kFinalizeSprint, nlohmann::json::object(),
                       texts::kFinalizeSprintIntent);
    }
    return with_tool(tools::kViewSprints, nlohmann::json::object(), texts::kViewSprintsIntent);
  }
  if (auto verb = verb_at(tokens, kCreateVerbs); verb && names_new_card(tokens, *verb)) {
    return understand_create(tokens, *verb, message, today);
  }
  if (auto verb = verb_at(tokens, kMoveVerbs)) {
    return understand_move(tokens, *verb, message, recall);
  }
  if (auto verb = verb_at(tokens, kDeleteVerbs)) {
    return understand_delete(tokens, *verb, message, recall);
  }
  bool asks = has_any(folded, {"o que", "quais", "quantas", "quantos", "?"});
  // A question about completed cards is checked before the complete verbs: "o que concluí hoje?"
  // lists one day of completions and completes nothing.
  if (has(folded, "conclu") && asks) {
    int days = has(folded, "hoje") ? 1 : has(folded, "mes") ? 30 : 7;
    return with_tool(tools::kQueryEvents,
                     {{"days", days}, {"event_type", "CARD"}, {"event", "COMPLETED"}},
                     texts::kCompletedCardsIntent);
  }
  if (auto verb = verb_at(tokens, kCompleteVerbs)) {
    return understand_complete(tokens, *verb, message, recall);
  }
  // These topics have no tool and get fixed replies.
  if (has(folded, "reuni")) {
    return reply_only(texts::kNoMeetings);
  }
  if (has_any(folded, {"mochila", "inventario"})) {
    return reply_only(texts::kNoBackpack);
  }
  if (has_any(folded, {"habilidade", "skill"})) {
    return reply_only(texts::kNoSkills);
  }
  if (has_any(folded, {"penalidade", "penalizad", "punicao", "punid", "ajuste de progresso",
                       "ajustes de progresso"})) {
    return with_tool(tools::kActivePenalties, nlohmann::json::object(), texts::kPenaltiesIntent);
  }
  if (has_any(folded, {"historico de pontos", "extrato", "de onde vieram", "registro de pontos",
                       "historico de exp", "historico de xp", "pontos ganhei"})) {
    return with_tool(tools::kExpLog, nlohmann::json::object(), texts::kExpLogIntent);
  }
  // "meta do dia" and the other daily phrases are caught here, before the bare "meta" rule below.
  if (has_any(folded, {"atividade diaria", "meta do dia", "meta de hoje", "meta diaria",
                       "sequencia", "streak", "sobreviv"})) {
    return with_tool(tools::kDailySurvival, nlohmann::json::object(), texts::kDailySurvivalIntent);
  }
  if (has_any(folded, {"recorrente", "rotina"})) {
    return with_tool(tools::kRecurringQuests, nlohmann::json::object(), texts::kRecurringQuestsIntent);
  }
  // "meta" must be a whole token, because as a substring it appears inside other words.
  if (std::any_of(tokens.begin(), tokens.end(),
                  [](const Token& token) { return one_of(token.word, {"meta", "metas"}); })) {
    return with_tool(tools::kActiveQuests, nlohmann::json::object(), texts::kActiveQuestsIntent);
  }
  // Checked before deadlines, because "venceram" also contains "vence".
  if (has_any(folded, {"atrasad", "vencid", "venceram", "venceu", "em atraso"})) {
    return with_tool(tools::kOverdueCards, nlohmann::json::object(), texts::kOverdueCardsIntent);
  }
  if (has_any(folded, {"prazo", "vence", "deadline", "entregar", "entrega"})) {
    return with_tool(tools::kCardsByDue, {{"days", horizon_days(tokens, folded)}},
                     texts::kCardsByDueIntent);
  }
  if (has_any(folded, {"energia", "stamina"})) {
    return with_tool(tools::kCheckStamina, nlohmann::json::object(), texts::kStaminaIntent);
  }
  // These words are tried only after the points-log and deadline phrases above have failed to
  // match.
  if (has_any(folded, {"status", "meu dia", "pontos", "nivel", "exp", "xp", "progresso"})) {
    return with_tool(tools::kPlayerStatus, nlohmann::json::object(), texts::kPlayerStatusIntent);
  }
  if (has_any(folded, {"board", "quadro", "tarefas", "cards", "kanban", "resumo"})) {
    return with_tool(tools::kViewBoard, nlohmann::json::object(), texts::kViewBoardIntent);
  }
  if (has_any(folded, {"atividade", "historico", "o que fiz"})) {
    return with_tool(tools::kQueryEvents, {{"days", 7}}, texts::kRecentEventsIntent);
  }
  // Tried last, so a message that names any topic above is answered as that topic and not as a
  // follow-up.
  if (auto ellipsis = understand_ellipsis(tokens, folded, recall)) return *ellipsis;
  return reply_only(texts::kHelp);
}

}  // namespace tevra::architect
