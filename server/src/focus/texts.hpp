/*
 * Portuguese messages for focus-session errors, shown to the user as written. The bounds quoted in
 * the range texts are only words and are not checked here.
 */
#pragma once
// Texts of focus sessions that reach the user as they stand.

#include <string_view>

namespace tevra::focus::texts {

inline constexpr std::string_view kPlannedMinutesRange =
    "A duração planejada deve ficar entre 1 e 240 minutos.";
inline constexpr std::string_view kLoggedMinutesRange =
    "O tempo registrado deve ficar entre 0 e 240 minutos.";
inline constexpr std::string_view kNegativeMinutes = "Os minutos não podem ser negativos.";
inline constexpr std::string_view kSessionIdMissing = "Informe o id da sessão (1 a 100 caracteres).";
// Sent with 409 when a session id comes back with another card or minute count.
inline constexpr std::string_view kSessionConflict =
    "Esta sessão de foco já foi registrada com outra tarefa ou outro tempo.";
// Sent with 409 when no start is stored for the card.
inline constexpr std::string_view kSessionNotStarted =
    "Nenhuma sessão de foco está em curso nesta tarefa: inicie uma antes de registrar o tempo.";
inline constexpr std::string_view kMoreThanElapsed =
    "O tempo registrado passa do tempo decorrido desde o início da sessão.";

}  // namespace tevra::focus::texts
