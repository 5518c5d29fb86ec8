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

struct Term {
  std::string key;
  std::string surface;
  double weight = 0;
  std::size_t first_seen = 0;
};

struct Sentence {
  std::string text;
  std::size_t passage = 0;  // index into the material
  std::size_t order = 0;    // position within its passage
  std::vector<std::string> keys;
};

// One passage of material: a source passage, or the track's own words
// when it has no sources.
struct Material {
  std::string text;
  std::string citation;  // "Fonte: title, p. 3"; empty when not cited
  std::vector<Sentence> sentences;
};

std::string capitalised(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 32);
  return text;
}

bool is_number(std::string_view key) {
  return std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool is_term(std::string_view key) {
  return key.size() >= kMinTermBytes && !is_stop_word(key) && !is_number(key);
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
      auto words = words_of(text);
      if (words.size() < kMinSentenceWords || words.size() > kMaxSentenceWords) continue;
      Sentence sentence{std::move(text), index, order++, {}};
      for (const Word& word : words) sentence.keys.push_back(word.key);
      material[index].sentences.push_back(std::move(sentence));
    }
  }
  return material;
}

std::vector<Term> rank_terms(const std::vector<Material>& material, const LessonBrief& brief) {
  std::set<std::string> boosted;
  for (const Word& word : words_of(brief.track_title + " " + brief.topic + " " + brief.focus)) {
    boosted.insert(word.key);
  }
  std::map<std::string, Term> terms;
  std::size_t position = 0;
  for (const Material& passage : material) {
    for (const Word& word : words_of(passage.text)) {
      ++position;
      if (!is_term(word.key)) continue;
      auto [entry, added] = terms.try_emplace(word.key);
      if (added) {
        entry->second.key = word.key;
        entry->second.surface =
            common::ascii_lower(std::string_view(passage.text).substr(word.begin, word.end - word.begin));
        entry->second.first_seen = position;
        if (boosted.contains(word.key)) entry->second.weight += kTopicBoost;
      }
      entry->second.weight += 1;
    }
  }
  // A plural counts for its singular ("logaritmos" for "logaritmo").
  for (auto& [key, term] : terms) {
    if (key.size() <= kMinTermBytes || key.back() != 's') continue;
    auto singular = terms.find(key.substr(0, key.size() - 1));
    if (singular == terms.end()) continue;
    singular->second.weight += term.weight - (boosted.contains(key) ? kTopicBoost : 0.0);
    singular->second.first_seen = std::min(singular->second.first_seen, term.first_seen);
    term.weight = 0;
  }
  std::vector<Term> ranked;
  for (auto& [key, term] : terms) {
    if (term.weight > 0) ranked.push_back(std::move(term));
  }
  std::sort(ranked.begin(), ranked.end(), [](const Term& a, const Term& b) {
    return a.weight != b.weight ? a.weight > b.weight : a.first_seen < b.first_seen;
  });
  return ranked;
}

bool mentions(const Sentence& sentence, std::string_view key) {
  return std::find(sentence.keys.begin(), sentence.keys.end(), key) != sentence.keys.end();
}

double sentence_score(const Sentence& sentence, const std::vector<Term>& concepts) {
  double score = 0;
  for (std::size_t i = 0; i < concepts.size(); ++i) {
    if (mentions(sentence, concepts[i].key)) score += 1.0 / static_cast<double>(i + 1) + 1.0;
  }
  bool has_number = std::any_of(sentence.text.begin(), sentence.text.end(),
                                [](char c) { return c >= '0' && c <= '9'; });
  return score + (has_number ? 0.5 : 0.0);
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
    for (const Sentence& sentence : passage.sentences) {
      count += static_cast<std::size_t>(std::count(sentence.keys.begin(), sentence.keys.end(), concept_.key));
    }
    if (count > best_count) {
      best = &concept_;
      best_count = count;
    }
  }
  return best != nullptr || headed.empty() ? best : main_concept(passage, concepts, {});
}

// The sentence with its first mention of key replaced by a blank.
std::string blanked(const Sentence& sentence, std::string_view key) {
  for (const Word& word : words_of(sentence.text)) {
    if (word.key != key) continue;
    return sentence.text.substr(0, word.begin) + std::string(texts::kBlank) +
           sentence.text.substr(word.end);
  }
  return sentence.text;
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
        if (used.contains(sentence) || !mentions(*sentence, concept_.key)) continue;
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
  std::set<std::string> taken{plan.concept_->key, plan.concept_->key + "s"};
  std::size_t start = static_cast<std::size_t>(stable_hash(brief.date + "|" + plan.sentence->text));
  for (const std::vector<Term>& pool : pools) {
    for (std::size_t i = 0; i < pool.size() && distractors.size() < 3; ++i) {
      const Term& candidate = pool[(start + i) % pool.size()];
      if (taken.contains(candidate.key) || mentions(*plan.sentence, candidate.key)) continue;
      taken.insert(candidate.key);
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
                         blanked(*plan.sentence, plan.concept_->key) + "\""},
          {"options", options},
          {"answer_index", answer},
          {"explanation",
           std::string(texts::kExplanationFrom) + " \"" + plan.sentence->text + "\"" + where + "."},
          {"bloom", bloom_for(brief.level)},
          {"concept", plan.concept_->surface}};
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
  for (const std::string& name : brief.track_concepts) pools[1].push_back({fold(name), name, 0, 0});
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
  for (std::size_t i = 0; i < sections; ++i) {
    const Material& passage = material[i];
    const Term* main = main_concept(passage, concepts, listed);
    std::string heading = main ? capitalised(main->surface) : brief.track_title;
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
  if (!questions.empty()) {
    content += "\n## " + std::string(texts::kSummaryHeading) + "\n";
    for (const auto& question : questions) {
      content += "- **" + capitalised(question["concept"].get<std::string>()) + "**\n";
    }
  }

  nlohmann::json figures = nlohmann::json::array();
  if (function) figures.push_back(function->figure);
  for (std::size_t i = 0; i < sections; ++i) {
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
