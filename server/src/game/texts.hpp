/*
 * Fixed texts the game hands to users unchanged: detail prefixes for points entries, the
 * streak-reset reason, and error messages the routes send, kChallengeNotMet with the 409 claim
 * refusal, kUnknownStatus and kBadDay with 422 answers.
 */
#pragma once
// Texts of the game that reach the user as they stand.

#include <string_view>

namespace tevra::game::texts {

inline constexpr std::string_view kChallengeRewardDetail = "Desafio do dia: ";
inline constexpr std::string_view kStreakBrokenTrigger =
    "Um dia passou sem a atividade mínima: a sequência reiniciou.";
inline constexpr std::string_view kChallengeNotMet = "O desafio do dia ainda não foi cumprido.";
inline constexpr std::string_view kUnknownStatus = "Situação desconhecida no filtro status.";
inline constexpr std::string_view kBadDay = "Dia inválido: use AAAA-MM-DD.";
inline constexpr std::string_view kCardCompletedDetail = "Tarefa concluída: ";
inline constexpr std::string_view kFocusDetail = "Sessão de foco: ";

}  // namespace tevra::game::texts
