/*
 * Checks a written lesson against the stored shape and gives the first problem found, as a short
 * English phrase, or nothing. lesson_problem checks the top-level fields in a fixed order and
 * calls question_problem and concept_problem for each list entry. Every text goes through is_text.
 * lesson_shape_description is the same shape told to a model in Portuguese.
 */
#include "study/lesson_schema.hpp"

#include <algorithm>
#include <array>

#include "common/text.hpp"

namespace tevra::study {

namespace {

// Only these kinds are accepted; a figure's other fields are not checked here.
constexpr std::array<std::string_view, 5> kFigureKinds{
    "funcao", "triangulo_retangulo", "circulo_trigonometrico", "barras", "widget"};

// Passes a string that is not blank after trimming (unless may_be_empty) and is no longer than
// max_length as counted by common::utf8_length.
bool is_text(const nlohmann::json& value, std::size_t max_length, bool may_be_empty = false) {
  if (!value.is_string()) return false;
  const auto& text = value.get_ref<const std::string&>();
  return (may_be_empty || !common::trim(text).empty()) && common::utf8_length(text) <= max_length;
}

std::optional<std::string> question_problem(const nlohmann::json& question) {
  if (!question.is_object()) return "a question is not an object";
  // A missing prompt becomes a null json, which is_text rejects, so prompt is required; the same
  // holds for options, answer_index and concept.
  if (!is_text(question.value("prompt", nlohmann::json()), 4000)) return "a question's prompt";
  const auto& options = question.value("options", nlohmann::json());
  if (!options.is_array() || options.size() < 2 || options.size() > kMaxOptions) {
    return "a question needs 2 to 6 options";
  }
  for (const auto& option : options) {
    if (!is_text(option, 1000)) return "an option is not a text";
  }
  // answer_index must be an integer that indexes options: with three options only 0, 1 or 2 pass.
  const auto& answer = question.value("answer_index", nlohmann::json());
  if (!answer.is_number_integer() || answer.get<std::int64_t>() < 0 ||
      answer.get<std::int64_t>() >= static_cast<std::int64_t>(options.size())) {
    return "a question's answer_index is not one of its options";
  }
  // explanation must be present but may be empty.
  if (!is_text(question.value("explanation", nlohmann::json()), 4000, true)) {
    return "a question's explanation";
  }
  // A missing bloom defaults to "" and passes, so bloom is optional but must be a string when
  // present.
  if (!is_text(question.value("bloom", nlohmann::json("")), 40, true)) return "a question's bloom";
  if (!is_text(question.value("concept", nlohmann::json()), 120)) return "a question's concept";
  return std::nullopt;
}

std::optional<std::string> concept_problem(const nlohmann::json& concept_) {
  if (!concept_.is_object() || !is_text(concept_.value("name", nlohmann::json()), 120)) {
    return "a concept without a name";
  }
  // A missing parents field defaults to an empty list and passes.
  const auto& parents = concept_.value("parents", nlohmann::json::array());
  if (!parents.is_array()) return "a concept's parents are not a list";
  for (const auto& parent : parents) {
    if (!is_text(parent, 120)) return "a concept's parent is not a name";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> lesson_problem(const nlohmann::json& lesson) {
  if (!lesson.is_object()) return "the lesson is not an object";
  if (!is_text(lesson.value("title", nlohmann::json()), kMaxLessonTitle)) return "the title";
  if (!is_text(lesson.value("content_md", nlohmann::json()), kMaxLessonText)) {
    return "the content_md";
  }
  // figuras and concepts may be left out, but questions may not; an empty questions array still
  // passes.
  const auto& figures = lesson.value("figuras", nlohmann::json::array());
  if (!figures.is_array() || figures.size() > kMaxFigures) return "the figuras";
  for (const auto& figure : figures) {
    if (!figure.is_object() || !figure.contains("kind") || !figure["kind"].is_string() ||
        std::find(kFigureKinds.begin(), kFigureKinds.end(),
                  figure["kind"].get<std::string>()) == kFigureKinds.end()) {
      return "a figure of an unknown kind";
    }
  }
  const auto& questions = lesson.value("questions", nlohmann::json());
  if (!questions.is_array() || questions.size() > kMaxQuestions) return "the questions";
  for (const auto& question : questions) {
    if (auto problem = question_problem(question)) return problem;
  }
  const auto& concepts = lesson.value("concepts", nlohmann::json::array());
  if (!concepts.is_array() || concepts.size() > kMaxConcepts) return "the concepts";
  for (const auto& concept_ : concepts) {
    if (auto problem = concept_problem(concept_)) return problem;
  }
  return std::nullopt;
}

// Mirrors the checks of lesson_problem; lesson_instructions appends it to the model's
// instructions, so a change to the checks reaches the model only through this text.
std::string_view lesson_shape_description() {
  return "Formato: {\"title\": texto, \"content_md\": Markdown leve (títulos com #, listas com - "
         "ou 1., matemática entre $...$), \"figuras\": lista de figuras (kind \"funcao\", "
         "\"triangulo_retangulo\", \"circulo_trigonometrico\", \"barras\" ou \"widget\"), "
         "\"questions\": lista de {\"prompt\", \"options\" (2 a 6 textos), \"answer_index\" "
         "(índice da opção certa), \"explanation\", \"bloom\", \"concept\" (o conceito que a "
         "questão mede)}, \"concepts\": lista de {\"name\", \"parents\" (nomes dos conceitos "
         "de que depende)}}.";
}

}  // namespace tevra::study
