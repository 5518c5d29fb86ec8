#pragma once
// Texts of the review area that reach the user as they stand.

#include <string_view>

namespace tevra::review::texts {

inline constexpr std::string_view kItemNotFound = "Item de revisão não encontrado.";
inline constexpr std::string_view kBadGrade = "A nota deve ser um número de 1 a 4.";
inline constexpr std::string_view kBadChoice = "Escolha uma das alternativas do exercício.";
inline constexpr std::string_view kGradeOrChoice =
    "Envie a nota (nota) de um flashcard ou a alternativa (choice) de um exercício.";
// The points log's line for a review.
inline constexpr std::string_view kReviewPointsDetail = "Revisão espaçada";

}  // namespace tevra::review::texts
