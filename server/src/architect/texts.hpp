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

}  // namespace tevra::architect::texts
