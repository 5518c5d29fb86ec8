/*
 * User-facing Portuguese messages for the projects' answers, kept as string_view constants and
 * sent to the app as written.
 */
#pragma once
// Texts of the projects that reach the user as they stand.

#include <string_view>

namespace tevra::projects::texts {

inline constexpr std::string_view kProjectNotFound = "Projeto não encontrado.";
inline constexpr std::string_view kNameMissing = "Informe o nome do projeto.";
// The limits written into these messages (200, 5.000, 1.000.000 and 20) repeat the constants in
// project_input.cpp, so each must change together with its constant.
inline constexpr std::string_view kNameTooLong = "O nome do projeto pode ter até 200 caracteres.";
inline constexpr std::string_view kDescriptionTooLong =
    "A descrição do projeto pode ter até 5.000 caracteres.";
inline constexpr std::string_view kNothingToChange = "Envie o nome ou a descrição do projeto.";
inline constexpr std::string_view kGoalTitleMissing = "Informe o título da meta.";
inline constexpr std::string_view kGoalTitleTooLong = "O título da meta pode ter até 200 caracteres.";
inline constexpr std::string_view kTargetRange =
    "O alvo deve ser um número inteiro de minutos entre 1 e 1.000.000.";
// Sent when a goal's target is not above the project's current total.
inline constexpr std::string_view kTargetNotAhead =
    "O alvo precisa ser maior que o total atual do projeto, para que a recompensa considere "
    "somente minutos futuros.";
// Sent with the 409 answer when a card being linked already belongs to a different project.
inline constexpr std::string_view kCardInOtherProject = "Este card já pertence a outro projeto.";
inline constexpr std::string_view kLabelNotText = "Cada etiqueta deve ser um texto.";
inline constexpr std::string_view kTooManyLabels = "Uma tarefa pode ter até 20 etiquetas.";

// The points log's line for a goal's reward: "Meta de projeto: " and its title.
inline constexpr std::string_view kGoalRewardDetail = "Meta de projeto: ";

}  // namespace tevra::projects::texts
