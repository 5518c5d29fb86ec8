#include "study/lesson_writer.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>

#include "common/text.hpp"
#include "study/lesson_figures.hpp"
#include "study/lesson_schema.hpp"
#include "study/levels.hpp"
#include "study/text_analysis.hpp"
#include "study/texts.hpp"

namespace tevra::study {

namespace {

constexpr std::size_t kMinTermBytes = 4;
constexpr std::size_t kMinSentenceWords = 5;
constexpr std::size_t kMaxSentenceWords = 70;
constexpr std::size_t kMaxSentenceBytes = 800;
constexpr double kTopicBoost = 3.0;
constexpr double kMathsBonus = 1.0;
// A phrase is a concept when the material says it this often (or the
// track's title or topic says it).
constexpr std::size_t kMinPhraseCount = 2;
constexpr std::size_t kMaxPhraseWords = 3;

// A concept: one word, or a phrase of two or three content words or two
// joined by "de", "da", "do"... ("função afim", "taxa de variação").
struct Term {
  std::string key;                 // the folded words joined by spaces
  std::vector<std::string> words;  // the folded words, joining words included
  std::string surface;             // as first written, lower case
  double weight = 0;
  std::size_t first_seen = 0;
  std::size_t count = 0;  // times the material says it
};

struct Sentence {
  std::string text;
  std::size_t passage = 0;  // index into the material
  std::size_t order = 0;    // position within its passage
  std::vector<std::string> keys;
  bool maths = false;  // carries a formula the app typesets
};

// One passage of material: a source passage, or the track's own words
// when it has no sources.
struct Material {
  std::string text;
  std::string citation;  // "Fonte: title, p. 3"; empty when not cited
  std::vector<Sentence> sentences;
};

// Upper-cases the first letter, ASCII or an accented Latin one ("águas" → "Águas").
std::string capitalised(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 32);
  const auto lead = static_cast<unsigned char>(text.size() > 1 ? text[0] : 0);
  const auto tail = static_cast<unsigned char>(text.size() > 1 ? text[1] : 0);
  if (lead == 0xC3 && tail >= 0xA0 && tail <= 0xBE && tail != 0xB7) text[1] = static_cast<char>(tail - 0x20);
  return text;
}

bool is_number(std::string_view key) {
  return std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool is_term(std::string_view key) {
  return key.size() >= kMinTermBytes && !is_stop_word(key) && !is_number(key);
}

bool is_joining_word(std::string_view key) {
  return key == "de" || key == "da" || key == "do" || key == "das" || key == "dos" ||
         key == "of";
}

bool ends_with(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The singular of a folded Portuguese or English word, near enough to tell
// "funcoes afins" and "funcao afim" apart from other concepts.
std::string singular(std::string_view key) {
  std::string word(key);
  if (word.size() > kMinTermBytes) {
    if (ends_with(word, "oes") || ends_with(word, "aes")) return word.substr(0, word.size() - 3) + "ao";
    if (ends_with(word, "ais")) return word.substr(0, word.size() - 3) + "al";
    if (ends_with(word, "eis")) return word.substr(0, word.size() - 3) + "el";
    if (ends_with(word, "ns")) return word.substr(0, word.size() - 2) + "m";
  }
  if (word.size() > kMinTermBytes && word.back() == 's') word.pop_back();
  return word;
}

std::string singular_key(const std::vector<std::string>& words) {
  std::string key;
  for (const std::string& word : words) key += (key.empty() ? "" : " ") + singular(word);
  return key;
}

std::string joined(const std::vector<std::string>& words) {
  std::string key;
  for (const std::string& word : words) key += (key.empty() ? "" : " ") + word;
  return key;
}

// A concept named elsewhere (an earlier lesson), as a term of the writer.
Term term_named(std::string_view name) {
  Term term;
  for (const Word& word : prose_words(name)) term.words.push_back(word.key);
  term.key = joined(term.words);
  term.surface = std::string(name);
  return term;
}

// Where the words of a term stand in a list of word keys, one after another.
std::vector<std::size_t> places_of(const std::vector<std::string>& keys, const Term& term) {
  std::vector<std::size_t> places;
  if (term.words.empty() || keys.size() < term.words.size()) return places;
  for (std::size_t at = 0; at + term.words.size() <= keys.size(); ++at) {
    if (std::equal(term.words.begin(), term.words.end(), keys.begin() + static_cast<std::ptrdiff_t>(at))) {
      places.push_back(at);
    }
  }
  return places;
}

// Two words follow each other with nothing but spaces between them.
bool adjacent(std::string_view text, const Word& left, const Word& right) {
  for (std::size_t at = left.end; at < right.begin; ++at) {
    if (text[at] != ' ') return false;
  }
  return true;
}

// Markers that would make a line of the lesson a heading or a list item.
std::string plain_sentence(std::string_view sentence) {
  while (!sentence.empty() && (sentence.front() == '#' || sentence.front() == '>' ||
                               sentence.front() == '-' || sentence.front() == '*' ||
                               sentence.front() == ' ')) {
    sentence.remove_prefix(1);
  }
  return std::string(sentence);
}

std::string citation_of(const SourcePassage& passage) {
  std::string citation = std::string(texts::kSourceLabel) + ": " + passage.source_title;
  if (passage.page) citation += ", " + std::string(texts::kPageLabel) + " " + std::to_string(*passage.page);
  return citation;
}

std::vector<Material> gather_material(const LessonBrief& brief) {
  std::vector<Material> material;
  std::set<std::string> seen;
  for (const SourcePassage& passage : brief.passages) {
    if (!seen.insert(passage.text).second) continue;
    material.push_back({passage.text, citation_of(passage), {}});
  }
  if (material.empty()) {
    std::string own = brief.track_title + ". " + brief.topic;
    if (!brief.focus.empty()) own += " " + brief.focus;
    material.push_back({own, "", {}});
  }
  for (std::size_t index = 0; index < material.size(); ++index) {
    std::size_t order = 0;
    for (const std::string& raw : sentences_of(material[index].text)) {
      std::string text = plain_sentence(raw);
      if (text.size() > kMaxSentenceBytes) continue;
      auto words = prose_words(text);
      if (words.size() < kMinSentenceWords || words.size() > kMaxSentenceWords) continue;
      bool maths = has_maths(text);
      Sentence sentence{std::move(text), index, order++, {}, maths};
      for (const Word& word : words) sentence.keys.push_back(word.key);
      material[index].sentences.push_back(std::move(sentence));
    }
  }
  return material;
}

// Phrases of two or three words in a sentence, each once per place.
void add_phrases(const Sentence& sentence, std::size_t& position, std::map<std::string, Term>& phrases) {
  auto words = prose_words(sentence.text);
  auto add = [&](std::size_t first, std::size_t last) {
    std::vector<std::string> keys;
    for (std::size_t i = first; i <= last; ++i) keys.push_back(words[i].key);
    auto [entry, added] = phrases.try_emplace(joined(keys));
    Term& phrase = entry->second;
    if (added) {
      phrase.key = entry->first;
      phrase.words = std::move(keys);
      phrase.surface = common::ascii_lower(std::string_view(sentence.text)
                                               .substr(words[first].begin,
                                                       words[last].end - words[first].begin));
      phrase.first_seen = position + first;
    }
    ++phrase.count;
  };
  for (std::size_t i = 0; i + 1 < words.size(); ++i) {
    if (!is_term(words[i].key) || !adjacent(sentence.text, words[i], words[i + 1])) continue;
    std::size_t last = i + 1;
    if (is_term(words[last].key)) {
      add(i, last);
      if (last + 1 < words.size() && last + 1 - i < kMaxPhraseWords &&
          adjacent(sentence.text, words[last], words[last + 1]) && is_term(words[last + 1].key)) {
        add(i, last + 1);
      }
    } else if (is_joining_word(words[last].key) && last + 1 < words.size() &&
               adjacent(sentence.text, words[last], words[last + 1]) &&
               is_term(words[last + 1].key)) {
      add(i, last + 1);
    }
  }
  position += words.size();
}

// The material's concepts, most important first: phrases the material
// repeats (or the track names) and single words, singular and plural
// counted as one, topic words first. The same material ranks the same way.
std::vector<Term> rank_terms(const std::vector<Material>& material, const LessonBrief& brief) {
  std::set<std::string> boosted;
  std::string topic = " ";
  for (const Word& word : prose_words(brief.track_title + " . " + brief.topic + " . " + brief.focus)) {
    boosted.insert(word.key);
    topic += word.key + " ";
  }
  std::map<std::string, Term> terms;
  std::map<std::string, Term> phrases;
  std::size_t position = 0;
  for (const Material& passage : material) {
    std::size_t phrase_position = position;
    for (const Sentence& sentence : passage.sentences) add_phrases(sentence, phrase_position, phrases);
    for (const Word& word : prose_words(passage.text)) {
      ++position;
      if (!is_term(word.key)) continue;
      auto [entry, added] = terms.try_emplace(word.key);
      if (added) {
        entry->second.key = word.key;
        entry->second.words = {word.key};
        entry->second.surface =
            common::ascii_lower(std::string_view(passage.text).substr(word.begin, word.end - word.begin));
        entry->second.first_seen = position;
      }
      ++entry->second.count;
    }
  }
  for (auto& [key, term] : terms) {
    term.weight = static_cast<double>(term.count) + (boosted.contains(key) ? kTopicBoost : 0.0);
  }
  // A repeated phrase stands for the words in it, as often as it is said.
  std::vector<Term> kept;
  for (auto& [key, phrase] : phrases) {
    bool named = topic.find(" " + key + " ") != std::string::npos;
    if (phrase.count < kMinPhraseCount && !named) continue;
    phrase.weight = static_cast<double>(phrase.count) * static_cast<double>(phrase.words.size()) +
                    (named ? kTopicBoost : 0.0);
    kept.push_back(phrase);
  }
  // A phrase inside a longer one said as often says nothing more.
  std::erase_if(kept, [&](const Term& shorter) {
    return std::any_of(kept.begin(), kept.end(), [&](const Term& longer) {
      return longer.words.size() > shorter.words.size() && longer.count == shorter.count &&
             (" " + longer.key + " ").find(" " + shorter.key + " ") != std::string::npos;
    });
  });
  for (const Term& phrase : kept) {
    for (const std::string& word : phrase.words) {
      if (auto single = terms.find(word); single != terms.end()) {
        single->second.weight -= static_cast<double>(phrase.count);
      }
    }
  }
  std::vector<Term> candidates = std::move(kept);
  for (auto& [key, term] : terms) {
    if (term.weight > 0) candidates.push_back(std::move(term));
  }
  // Singular and plural are one concept, named as the material says it most.
  std::map<std::string, std::size_t> by_singular;
  std::vector<Term> ranked;
  std::sort(candidates.begin(), candidates.end(), [](const Term& a, const Term& b) {
    return a.count != b.count ? a.count > b.count : a.first_seen < b.first_seen;
  });
  for (Term& term : candidates) {
    auto [entry, added] = by_singular.try_emplace(singular_key(term.words), ranked.size());
    if (added) {
      ranked.push_back(std::move(term));
      continue;
    }
    Term& kept_term = ranked[entry->second];
    kept_term.weight += term.weight;
    kept_term.first_seen = std::min(kept_term.first_seen, term.first_seen);
  }
  std::sort(ranked.begin(), ranked.end(), [](const Term& a, const Term& b) {
    if (a.weight != b.weight) return a.weight > b.weight;
    if (a.first_seen != b.first_seen) return a.first_seen < b.first_seen;
    return a.key < b.key;
  });
  return ranked;
}

bool mentions(const Sentence& sentence, const Term& term) {
  return !places_of(sentence.keys, term).empty();
}

// Sentences on the lesson's concepts first; a number or a formula makes a
// sentence worth quoting, and a formula is what the app typesets.
double sentence_score(const Sentence& sentence, const std::vector<Term>& concepts) {
  double score = 0;
  for (std::size_t i = 0; i < concepts.size(); ++i) {
    if (mentions(sentence, concepts[i])) score += 1.0 / static_cast<double>(i + 1) + 1.0;
  }
  bool has_number = std::any_of(sentence.text.begin(), sentence.text.end(),
                                [](char c) { return c >= '0' && c <= '9'; });
  return score + (has_number ? 0.5 : 0.0) + (sentence.maths ? kMathsBonus : 0.0);
}

// The passage's best sentences, in the order they were written.
std::vector<const Sentence*> key_sentences(const Material& passage,
                                           const std::vector<Term>& concepts, std::size_t count) {
  std::vector<const Sentence*> chosen;
  for (const Sentence& sentence : passage.sentences) chosen.push_back(&sentence);
  std::stable_sort(chosen.begin(), chosen.end(), [&](const Sentence* a, const Sentence* b) {
    return sentence_score(*a, concepts) > sentence_score(*b, concepts);
  });
  if (chosen.size() > count) chosen.resize(count);
  std::sort(chosen.begin(), chosen.end(),
            [](const Sentence* a, const Sentence* b) { return a->order < b->order; });
  return chosen;
}

// The concept a passage is mostly about: the best-ranked one it mentions
// most, among those no earlier section was headed with when it can.
const Term* main_concept(const Material& passage, const std::vector<Term>& concepts,
                         const std::set<std::string>& headed) {
  const Term* best = nullptr;
  std::size_t best_count = 0;
  for (const Term& concept_ : concepts) {
    if (headed.contains(concept_.key)) continue;
    std::size_t count = 0;
    for (const Sentence& sentence : passage.sentences) count += places_of(sentence.keys, concept_).size();
    if (count > best_count) {
      best = &concept_;
      best_count = count;
    }
  }
  return best != nullptr || headed.empty() ? best : main_concept(passage, concepts, {});
}

// The sentence with its first mention of the term replaced by a blank; a
// formula is never cut.
std::string blanked(const Sentence& sentence, const Term& term) {
  auto words = prose_words(sentence.text);
  std::vector<std::string> keys;
  for (const Word& word : words) keys.push_back(word.key);
  auto places = places_of(keys, term);
  if (places.empty()) return sentence.text;
  const Word& first = words[places.front()];
  const Word& last = words[places.front() + term.words.size() - 1];
  return sentence.text.substr(0, first.begin) + std::string(texts::kBlank) +
         sentence.text.substr(last.end);
}

std::string_view bloom_for(int level) {
  if (level <= 3) return "lembrar";
  if (level <= 7) return "compreender";
  return "analisar";
}

struct QuestionPlan {
  const Sentence* sentence;
  const Term* concept_;
};

std::vector<QuestionPlan> plan_questions(const std::vector<Material>& material,
                                         const std::vector<Term>& concepts,
                                         const std::vector<const Sentence*>& preferred,
                                         std::size_t count) {
  std::vector<const Sentence*> candidates = preferred;
  for (const Material& passage : material) {
    for (const Sentence& sentence : passage.sentences) {
      if (std::find(candidates.begin(), candidates.end(), &sentence) == candidates.end()) {
        candidates.push_back(&sentence);
      }
    }
  }
  std::vector<QuestionPlan> plans;
  std::set<const Sentence*> used;
  // First one question per concept, then more on the same concepts from
  // other sentences, until the count is reached or the material runs out.
  for (int round = 0; round < 3 && plans.size() < count; ++round) {
    for (const Term& concept_ : concepts) {
      if (plans.size() >= count) break;
      for (const Sentence* sentence : candidates) {
        if (used.contains(sentence) || !mentions(*sentence, concept_)) continue;
        used.insert(sentence);
        plans.push_back({sentence, &concept_});
        break;
      }
    }
  }
  return plans;
}

nlohmann::json write_question(const QuestionPlan& plan, const Material& passage,
                              const std::vector<std::vector<Term>>& pools,
                              const LessonBrief& brief, std::size_t number) {
  std::vector<std::string> distractors;
  // No option may share a word with the right one: "função" beside
  // "função afim" would half fit the blank.
  std::set<std::string> taken_words;
  for (const std::string& word : plan.concept_->words) {
    if (!is_joining_word(word)) taken_words.insert(singular(word));
  }
  auto overlaps = [&](const Term& candidate) {
    return std::any_of(candidate.words.begin(), candidate.words.end(),
                       [&](const std::string& word) { return taken_words.contains(singular(word)); });
  };
  std::size_t start = static_cast<std::size_t>(stable_hash(brief.date + "|" + plan.sentence->text));
  for (const std::vector<Term>& pool : pools) {
    for (std::size_t i = 0; i < pool.size() && distractors.size() < 3; ++i) {
      const Term& candidate = pool[(start + i) % pool.size()];
      if (candidate.words.empty() || overlaps(candidate) || mentions(*plan.sentence, candidate)) continue;
      for (const std::string& word : candidate.words) {
        if (!is_joining_word(word)) taken_words.insert(singular(word));
      }
      distractors.push_back(candidate.surface);
    }
  }
  if (distractors.empty()) return nullptr;
  std::size_t answer = static_cast<std::size_t>(
      stable_hash(brief.date + "|" + brief.track_title + "|" + std::to_string(number)) %
      (distractors.size() + 1));
  std::vector<std::string> options = distractors;
  options.insert(options.begin() + static_cast<std::ptrdiff_t>(answer), plan.concept_->surface);
  std::string where = passage.citation.empty() ? "" : " (" + passage.citation + ")";
  return {{"prompt", std::string(texts::kClozePrompt) + where + ": \"" +
                         blanked(*plan.sentence, *plan.concept_) + "\""},
          {"options", options},
          {"answer_index", answer},
          {"explanation",
           std::string(texts::kExplanationFrom) + " \"" + plan.sentence->text + "\"" + where + "."},
          {"bloom", bloom_for(brief.level)},
          {"concept", plan.concept_->surface}};
}

std::set<std::string> singular_words(std::string_view text) {
  std::set<std::string> words;
  for (const Word& word : prose_words(text)) words.insert(singular(word.key));
  return words;
}

// What the track is about, as concepts: the ranked terms its title and
// topic name, else the title itself.
std::vector<Term> topic_terms(const std::vector<Term>& ranked, const LessonBrief& brief) {
  std::set<std::string> topic = singular_words(brief.track_title + " . " + brief.topic);
  std::vector<Term> named;
  for (const Term& term : ranked) {
    bool inside = std::all_of(term.words.begin(), term.words.end(), [&](const std::string& word) {
      return is_joining_word(word) || topic.contains(singular(word));
    });
    if (inside) named.push_back(term);
  }
  if (named.empty()) named.push_back(term_named(collapse_spaces(brief.track_title)));
  return named;
}

// Which of these terms belongs to the track's theme: built from the title
// and topic alone, against terms of other subjects, so a lesson always has
// questions, even one written without sources.
nlohmann::json topic_question(const Term& right, const LessonBrief& brief, std::size_t number) {
  std::set<std::string> topic = singular_words(brief.track_title + " . " + brief.topic + " . " + brief.focus);
  std::vector<std::string> distractors;
  std::size_t start = static_cast<std::size_t>(
      stable_hash(brief.date + "|" + right.key + "|" + std::to_string(number)));
  for (std::size_t i = 0; i < texts::kUnrelatedTerms.size() && distractors.size() < 3; ++i) {
    std::string_view candidate = texts::kUnrelatedTerms[(start + i) % texts::kUnrelatedTerms.size()];
    auto words = singular_words(candidate);
    if (std::any_of(words.begin(), words.end(), [&](const std::string& word) { return topic.contains(word); })) {
      continue;
    }
    distractors.emplace_back(candidate);
  }
  std::size_t answer = static_cast<std::size_t>(
      stable_hash(brief.date + "|" + brief.track_title + "|" + std::to_string(number)) %
      (distractors.size() + 1));
  std::vector<std::string> options = distractors;
  options.insert(options.begin() + static_cast<std::ptrdiff_t>(answer), right.surface);
  return {{"prompt", std::string(texts::kTopicQuestion) + " \"" + collapse_spaces(brief.track_title) + "\"?"},
          {"options", options},
          {"answer_index", answer},
          {"explanation", std::string(texts::kTopicExplanation) + " " + right.surface + "."},
          {"bloom", "lembrar"},
          {"concept", right.surface}};
}

std::size_t section_count(int level) { return 2 + static_cast<std::size_t>((level + 2) / 3); }
std::size_t sentences_per_section(int level) { return 2 + static_cast<std::size_t>(level / 4); }
std::size_t concept_count(int level) { return std::min<std::size_t>(8, 3 + level / 2); }

}  // namespace

nlohmann::json brief_json(const LessonBrief& brief) {
  nlohmann::json passages = nlohmann::json::array();
  for (const SourcePassage& passage : brief.passages) {
    passages.push_back({{"source", passage.source_title},
                        {"page", passage.page ? nlohmann::json(*passage.page) : nlohmann::json()},
                        {"text", passage.text}});
  }
  return {{"track", brief.track_title},
          {"topic", brief.topic},
          {"preferences", brief.guidance},
          {"next_focus", brief.focus},
          {"level", brief.level},
          {"level_label", level_label(brief.level)},
          {"questions", brief.question_count},
          {"date", brief.date},
          {"known_concepts", brief.track_concepts},
          {"passages", std::move(passages)}};
}

nlohmann::json write_local_lesson(const LessonBrief& brief) {
  const bool has_sources = !brief.passages.empty();
  std::vector<Material> material = gather_material(brief);
  std::vector<Term> ranked = rank_terms(material, brief);
  std::vector<Term> concepts(ranked.begin(),
                             ranked.begin() + static_cast<std::ptrdiff_t>(
                                                  std::min(ranked.size(), concept_count(brief.level))));
  // Distractors: the lesson's other concepts first, then the track's
  // earlier ones, then the next terms of the material.
  std::vector<std::vector<Term>> pools{concepts, {}, {}};
  for (const std::string& name : brief.track_concepts) pools[1].push_back(term_named(name));
  for (std::size_t i = concepts.size(); i < ranked.size() && i < concepts.size() + 12; ++i) {
    pools[2].push_back(ranked[i]);
  }

  const std::size_t sections = std::min(material.size(), section_count(brief.level));
  std::string text_of_sections;
  for (std::size_t i = 0; i < sections; ++i) text_of_sections += material[i].text + "\n";
  auto function = function_figure(text_of_sections + " " + brief.track_title + " " + brief.topic);

  std::string content = std::string(has_sources ? texts::kSourcesNote : texts::kNoSourcesNote);
  content += "\n\nNível " + std::to_string(brief.level) + " (" + std::string(level_label(brief.level)) + ").";
  if (!concepts.empty()) {
    content += " Conceitos em jogo:";
    for (std::size_t i = 0; i < concepts.size(); ++i) {
      content += (i == 0 ? " **" : ", **") + concepts[i].surface + "**";
    }
    content += ".";
  }
  content += "\n";
  if (!brief.focus.empty()) {
    content += "\n**" + std::string(texts::kNextFocusLabel) + "** " + collapse_spaces(brief.focus) + "\n";
  }
  if (function) content += "\n$$" + function->formula + "$$\n";

  std::vector<const Sentence*> chosen;
  nlohmann::json concept_list = nlohmann::json::array();
  std::set<std::string> listed;
  std::string previous_heading;
  std::map<std::string, int> heading_uses;
  for (std::size_t i = 0; i < sections; ++i) {
    const Material& passage = material[i];
    const Term* main = main_concept(passage, concepts, listed);
    std::string heading = main ? capitalised(main->surface) : brief.track_title;
    // Once every concept heads a section, later ones on the same concept are numbered as its parts.
    if (int uses = ++heading_uses[heading]; uses > 1) heading += std::string(texts::kHeadingPart) + std::to_string(uses);
    content += "\n## " + std::to_string(i + 1) + ". " + heading + "\n";
    auto sentences = key_sentences(passage, concepts, sentences_per_section(brief.level));
    if (sentences.empty()) content += collapse_spaces(passage.text).substr(0, 600) + "\n";
    for (const Sentence* sentence : sentences) {
      content += sentence->text + "\n";
      chosen.push_back(sentence);
    }
    if (!passage.citation.empty()) content += "*" + passage.citation + ".*\n";
    if (main && listed.insert(main->key).second) {
      nlohmann::json parents = nlohmann::json::array();
      if (!previous_heading.empty()) parents.push_back(previous_heading);
      concept_list.push_back({{"name", main->surface}, {"parents", std::move(parents)}});
      previous_heading = main->surface;
    }
  }
  if (!has_sources && !brief.guidance.empty()) {
    content += "\n## " + std::string(texts::kFocusHeading) + "\n" + collapse_spaces(brief.guidance) + "\n";
  }
  for (const Term& concept_ : concepts) {
    if (listed.insert(concept_.key).second) {
      concept_list.push_back({{"name", concept_.surface}, {"parents", nlohmann::json::array()}});
    }
  }

  nlohmann::json questions = nlohmann::json::array();
  auto plans = plan_questions(material, concepts, chosen,
                              static_cast<std::size_t>(std::max(0, brief.question_count)));
  for (const QuestionPlan& plan : plans) {
    auto question = write_question(plan, material[plan.sentence->passage], pools, brief,
                                   questions.size());
    if (!question.is_null()) questions.push_back(std::move(question));
  }
  const auto wanted = static_cast<std::size_t>(std::max(0, brief.question_count));
  if (questions.size() < wanted) {
    std::set<std::string> asked;
    for (const auto& question : questions) asked.insert(question["concept"].get<std::string>());
    for (const Term& term : topic_terms(ranked, brief)) {
      if (questions.size() >= wanted) break;
      if (asked.insert(term.surface).second) {
        questions.push_back(topic_question(term, brief, questions.size()));
      }
    }
  }
  if (!questions.empty()) {
    content += "\n## " + std::string(texts::kSummaryHeading) + "\n";
    std::set<std::string> summed_up;
    for (const auto& question : questions) {
      std::string concept_name = question["concept"].get<std::string>();
      if (summed_up.insert(concept_name).second) content += "- **" + capitalised(concept_name) + "**\n";
    }
  }

  nlohmann::json figures = nlohmann::json::array();
  if (function) figures.push_back(function->figure);
  // The sections' tables first, then any of the track's best passages.
  for (std::size_t i = 0; i < material.size(); ++i) {
    if (auto bars = bars_figure(material[i].text, material[i].citation.empty() ? brief.track_title
                                                                               : material[i].citation)) {
      figures.push_back(*std::move(bars));
      break;
    }
  }

  std::string title = brief.track_title;
  if (!concepts.empty()) title += ": " + capitalised(concepts.front().surface);
  if (concepts.size() > 1) title += " e " + concepts[1].surface;
  if (common::utf8_length(title) > kMaxLessonTitle) title = brief.track_title;
  return {{"title", title},
          {"content_md", content},
          {"figuras", std::move(figures)},
          {"questions", std::move(questions)},
          {"concepts", std::move(concept_list)}};
}

}  // namespace tevra::study
