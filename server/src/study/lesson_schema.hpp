#pragma once
// The shape every written lesson must have before it is stored, whoever
// wrote it:
// {title, content_md, figuras: [figure], questions: [{prompt, options,
//  answer_index, explanation, bloom, concept}], concepts: [{name, parents}]}.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace tevra::study {

inline constexpr std::size_t kMaxLessonTitle = 300;
inline constexpr std::size_t kMaxLessonText = 60000;
inline constexpr std::size_t kMaxFigures = 6;
inline constexpr std::size_t kMaxQuestions = 10;
inline constexpr std::size_t kMaxOptions = 6;
inline constexpr std::size_t kMaxConcepts = 40;

// The first problem of a lesson against the shape, or none.
std::optional<std::string> lesson_problem(const nlohmann::json& lesson);

// The shape described for a model, in the words of its instructions.
std::string_view lesson_shape_description();

}  // namespace tevra::study
