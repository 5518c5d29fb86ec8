/*
 * Portuguese messages for board validation failures and missing records, each a compile-time
 * string view sent to the user unchanged.
 */
#pragma once
// Texts of the board that reach the user as they stand.

#include <string_view>

namespace tevra::board::texts {

inline constexpr std::string_view kCardNotFound = "Tarefa não encontrada.";
inline constexpr std::string_view kLabelNotFound = "Etiqueta não encontrada.";
inline constexpr std::string_view kTitleMissing = "Informe um título para a tarefa.";
// The limits written into these messages (500 title characters, 20,000 description characters, 60
// label-name characters) are part of the wording, so changing a limit means changing its text too.
inline constexpr std::string_view kTitleTooLong = "O título pode ter até 500 caracteres.";
inline constexpr std::string_view kDescTooLong = "A descrição pode ter até 20.000 caracteres.";
// The message lists seven allowed difficulty values, so it must stay in step with the set the
// check accepts.
inline constexpr std::string_view kBadDifficulty =
    "A dificuldade deve ser 1, 2, 3, 5, 8, 13 ou 21.";
inline constexpr std::string_view kBadList = "A coluna deve ser \"To Do\", \"Doing\" ou \"Done\".";
inline constexpr std::string_view kBadNewCardList =
    "Tarefas novas entram em \"To Do\" ou \"Doing\".";
inline constexpr std::string_view kBadSource =
    "A origem deve ser \"drag_drop\", \"keyboard\" ou \"manual\".";
inline constexpr std::string_view kBadPosition = "A posição deve ser \"top\" ou \"bottom\".";
inline constexpr std::string_view kBadDue =
    "Prazo inválido: use AAAA-MM-DD ou data e hora ISO 8601 com fuso.";
inline constexpr std::string_view kDueAndClear = "Envie o prazo ou clear_due, não os dois.";
inline constexpr std::string_view kClearDueNotTrue = "clear_due só aceita true.";
inline constexpr std::string_view kLabelNameMissing = "Informe o nome da etiqueta.";
inline constexpr std::string_view kLabelNameTooLong = "O nome da etiqueta pode ter até 60 caracteres.";
// States the range a bulk action takes: from 1 to 200 cards.
inline constexpr std::string_view kNoCards = "Selecione de 1 a 200 tarefas.";
inline constexpr std::string_view kCardIdNotText = "Cada tarefa deve ser indicada pelo seu id.";
inline constexpr std::string_view kOneBulkAction = "Escolha exatamente uma ação em massa.";
inline constexpr std::string_view kArchiveNotTrue = "archive só aceita true.";
inline constexpr std::string_view kStaminaInsufficient = "Energia insuficiente.";

}  // namespace tevra::board::texts
