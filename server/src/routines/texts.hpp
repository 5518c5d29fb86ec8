/*
 * Fixed Portuguese string views for rejected routine and wish input, the pieces the local planner
 * builds its titles, descriptions, card templates and plan summary from, and the words for a
 * missed routine day. Nothing here checks anything, so the numbers written in a message must be
 * kept equal to the limits they describe.
 */
#pragma once
// Texts of routines and wishes that reach the user as they stand.

#include <string_view>

namespace tevra::routines::texts {

inline constexpr std::string_view kGoalRequired = "Digite um objetivo.";
inline constexpr std::string_view kGoalTooLong = "O objetivo passa de 500 caracteres.";
inline constexpr std::string_view kContextTooLong = "O contexto passa de 2000 caracteres.";
inline constexpr std::string_view kFeedbackRequired = "Digite um feedback.";
inline constexpr std::string_view kFeedbackTooLong = "O feedback passa de 1000 caracteres.";
// 365 here is kMaxDurationDays in suggestion.hpp, and the two must change together.
inline constexpr std::string_view kDurationRange = "A duração vai de 1 a 365 dias.";
inline constexpr std::string_view kTitleRequired = "Dê um título.";
inline constexpr std::string_view kTitleTooLong = "O título passa de 200 caracteres.";
inline constexpr std::string_view kTextTooLong = "Texto longo demais.";
inline constexpr std::string_view kUnknownRecurrence =
    "Recorrência desconhecida: use DAILY, WEEKDAY, WEEKLY, BIWEEKLY ou CUSTOM.";
// Days 0 to 6 use the same numbering as Suggestion::custom_days.
inline constexpr std::string_view kCustomDayRange = "Os dias vão de 0 (domingo) a 6 (sábado).";
inline constexpr std::string_view kCustomDaysRequired =
    "Uma recorrência CUSTOM precisa de pelo menos um dia.";
// Suggestion's default card_difficulty of 2 is on this scale.
inline constexpr std::string_view kBadDifficulty = "Dificuldade fora da escala 1, 2, 3, 5, 8, 13, 21.";
inline constexpr std::string_view kBadLabels = "Até 10 etiquetas de até 40 caracteres.";
inline constexpr std::string_view kBadReward = "Pontos por dia vão de 0 a 500.";
// 10 matches kMaxSuggestions in suggestion.hpp.
inline constexpr std::string_view kTooManySuggestions = "No máximo 10 sugestões.";
inline constexpr std::string_view kUnknownStatus = "Situação desconhecida.";
inline constexpr std::string_view kOtherAccount = "Esta sugestão pertence a outra conta.";
inline constexpr std::string_view kQuestNotFound = "Meta recorrente não encontrada.";
inline constexpr std::string_view kWishNotFound = "Desejo não encontrado.";
// 840 minutes is kMaxUtcOffsetMinutes, 14 * 60, so the range is fourteen hours either side of UTC.
inline constexpr std::string_view kBadOffset = "O fuso vai de -840 a 840 minutos.";
inline constexpr std::string_view kBadTimeZone = "Fuso horário inválido.";

// The local planner's words.
inline constexpr std::string_view kDailyTitle = "Prática diária: ";
inline constexpr std::string_view kLongTitle = "Sessão longa: ";
inline constexpr std::string_view kReviewTitle = "Revisão: ";
inline constexpr std::string_view kDailyDescription =
    "Um passo pequeno e constante, para o hábito nascer sem esforço.";
inline constexpr std::string_view kLongDescription =
    "Uma sessão maior na semana, para ir fundo no que os passos diários abriram.";
inline constexpr std::string_view kReviewDescription =
    "A cada duas semanas, olhar o caminho feito e ajustar o próximo trecho.";
// The spaces at both ends are part of the piece: it sits between a number and the text that
// follows, so trimming them would run the words together.
inline constexpr std::string_view kMinutesOf = " minutos: ";
inline constexpr std::string_view kReviewObjective = "Revisar o avanço e ajustar o plano: ";
// Each template begins with a space and a middle dot, so it reads as a suffix after other text.
inline constexpr std::string_view kDailyTemplate = " · passo do dia";
inline constexpr std::string_view kLongTemplate = " · sessão longa";
inline constexpr std::string_view kReviewTemplate = " · revisão";
inline constexpr std::string_view kRoutineLabel = "rotina";
inline constexpr std::string_view kMorningPrefix = "De manhã: ";
inline constexpr std::string_view kAfternoonPrefix = "À tarde: ";
inline constexpr std::string_view kEveningPrefix = "À noite: ";
inline constexpr std::string_view kMorningLabel = "manhã";
inline constexpr std::string_view kAfternoonLabel = "tarde";
inline constexpr std::string_view kEveningLabel = "noite";
// Starts with a space so it can follow a sentence that ends in a full stop.
inline constexpr std::string_view kFeedbackNoted = " Ajuste pedido: ";
// Start, a day count, Middle, a goal and End read as one sentence when joined in that order, and
// Middle opens the curly quote that End closes.
inline constexpr std::string_view kPlanSummaryStart = "Plano de ";
inline constexpr std::string_view kPlanSummaryMiddle = " dias para “";
inline constexpr std::string_view kPlanSummaryEnd =
    "”: um passo curto todo dia, uma sessão longa por semana e uma revisão a cada duas semanas.";

// Missed days.
inline constexpr std::string_view kMissedDayTrigger = "Um dia da rotina passou sem ser cumprido: ";
// Ends in a space, like kMissedDayTrigger, so the text that follows can be appended directly.
inline constexpr std::string_view kRoutineDayDetail = "Dia da rotina: ";

}  // namespace tevra::routines::texts
