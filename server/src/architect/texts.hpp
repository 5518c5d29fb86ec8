#pragma once
// Texts of the assistant that reach the user as they stand.

#include <string_view>

namespace tevra::architect::texts {

// Errors of the routes.
inline constexpr std::string_view kNoUserMessage =
    "A execução precisa de uma mensagem do usuário com texto.";
inline constexpr std::string_view kBadThreadId =
    "O identificador da conversa deve ter de 1 a 200 caracteres.";
inline constexpr std::string_view kMessageTooLong = "A mensagem pode ter até 20.000 caracteres.";
inline constexpr std::string_view kUnknownClientTool = "Ferramenta desconhecida: ";
inline constexpr std::string_view kRunFailed = "tevra interrompeu a transmissão.";
inline constexpr std::string_view kModelUnavailable =
    "O modelo configurado não respondeu. Tente novamente em instantes.";
inline constexpr std::string_view kModelTooManySteps =
    "O modelo pediu ferramentas demais nesta resposta.";
inline constexpr std::string_view kNewConversationTitle = "Nova conversa";

// Tool results.
inline constexpr std::string_view kToolError = "Erro: ";
inline constexpr std::string_view kUnknownTool = "Ferramenta desconhecida: ";
inline constexpr std::string_view kBadToolArguments = "Argumentos inválidos para a ferramenta.";
inline constexpr std::string_view kCardRefMissing = "Diga qual tarefa (o título ou o id).";
inline constexpr std::string_view kCardNotFound = "Nenhuma tarefa encontrada para ";
inline constexpr std::string_view kCardGone = "Essa tarefa não está mais no quadro.";
inline constexpr std::string_view kCardAmbiguous = "Mais de uma tarefa corresponde a ";
inline constexpr std::string_view kNothingToChange = "Diga o que mudar na tarefa.";
inline constexpr std::string_view kBadDays = "O número de dias vai de 0 a 90.";
inline constexpr std::string_view kBadLimit = "O limite vai de 1 a 50.";
inline constexpr std::string_view kBadExpLimit = "O limite vai de 1 a 60.";

// Answers of the tools.
inline constexpr std::string_view kBoardEmpty = "O quadro está vazio.";
inline constexpr std::string_view kBoardEmptySummary = "Seu quadro está vazio.";
inline constexpr std::string_view kNoOverdueCards = "Nenhuma tarefa atrasada. ✅";
inline constexpr std::string_view kNoOverdueCardsSummary = "Nenhuma tarefa atrasada: tudo em dia.";
inline constexpr std::string_view kOverdueCardsTitle = "Tarefas atrasadas";
inline constexpr std::string_view kDueToday = "Vencem hoje";
inline constexpr std::string_view kDueByTomorrow = "Vencem até amanhã";
inline constexpr std::string_view kNoCardsDue = "Nenhuma tarefa com prazo nesse período.";
inline constexpr std::string_view kDailyTargetMet = " Meta do dia cumprida. ✅";
inline constexpr std::string_view kDailyTargetOpen =
    " Conclua uma tarefa para cumprir a meta do dia.";
inline constexpr std::string_view kStaminaRegeneration = ". Ela volta 1 ponto por minuto.";
inline constexpr std::string_view kNothingToFinalize =
    "Não há tarefas em Done: nada a finalizar. Conclua uma tarefa antes.";
inline constexpr std::string_view kNoSprintsYet = "Nenhuma sprint finalizada ainda.";

}  // namespace tevra::architect::texts
