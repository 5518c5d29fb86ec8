#pragma once
// Texts of the study area that reach the user as they stand.

#include <array>
#include <string_view>

namespace tevra::study::texts {

inline constexpr std::string_view kTrackNotFound = "Trilha não encontrada.";
inline constexpr std::string_view kTitleMissing = "Informe um título para a trilha.";
inline constexpr std::string_view kTitleTooLong = "O título da trilha pode ter até 200 caracteres.";
inline constexpr std::string_view kTopicTooLong = "O tema pode ter até 4.000 caracteres.";
inline constexpr std::string_view kGuidanceTooLong = "As preferências podem ter até 4.000 caracteres.";
inline constexpr std::string_view kBadLevel = "O nível deve ser um número de 1 a 10.";
inline constexpr std::string_view kBadQuestionCount =
    "O número de questões deve ser de 1 a 10.";
inline constexpr std::string_view kBadStatus = "O status deve ser \"ACTIVE\" ou \"PAUSED\".";
inline constexpr std::string_view kExtensionEmpty =
    "Conte o que aprendeu ou para onde quer seguir.";
inline constexpr std::string_view kExtensionTooLong =
    "Cada campo da extensão pode ter até 4.000 caracteres.";
inline constexpr std::string_view kTrackAbandoned = "Esta trilha foi abandonada.";

// Lesson generation.
inline constexpr std::string_view kOperationNotFound = "Operação não encontrada.";
inline constexpr std::string_view kIdempotencyKeyMissing =
    "Envie uma chave de idempotência (idempotency_key) de 8 a 100 caracteres.";
inline constexpr std::string_view kGenerationRunning =
    "Já há uma lição sendo preparada para esta trilha.";
inline constexpr std::string_view kOnlyFailedResume =
    "Só uma preparação que falhou pode ser retomada.";
inline constexpr std::string_view kGenerationFailed =
    "Não foi possível preparar a lição. Tente novamente.";
inline constexpr std::string_view kGenerationCancelled = "A preparação da lição foi cancelada.";

// What the local engine writes into lessons.
inline constexpr std::string_view kNoSourcesNote =
    "*Esta lição foi escrita a partir do título e do tema da trilha, sem fontes suas. Envie "
    "arquivos ou links no painel Fontes e as próximas lições nascem do seu material.*";
inline constexpr std::string_view kSourcesNote = "*Lição montada a partir das suas fontes.*";
inline constexpr std::string_view kSourceLabel = "Fonte";
inline constexpr std::string_view kPageLabel = "p.";
inline constexpr std::string_view kLessonTitlePrefix = "Lição";
inline constexpr std::string_view kClozePrompt = "Complete o trecho";
inline constexpr std::string_view kBlank = "_____";
inline constexpr std::string_view kTopicQuestion = "Qual destes termos faz parte do tema da trilha";
inline constexpr std::string_view kTopicExplanation = "O tema da trilha trata de";
// Terms of other school subjects, the wrong options of a question on the
// track's theme.
inline constexpr std::array<std::string_view, 14> kUnrelatedTerms{
    "fotossíntese",         "revolução francesa", "mitose",           "oração subordinada",
    "placas tectônicas",    "teorema de pitágoras", "sistema digestório", "iluminismo",
    "ligação covalente",    "oferta e demanda",   "lei da gravitação", "figuras de linguagem",
    "ciclo da água",        "tabela periódica"};
inline constexpr std::string_view kExplanationFrom = "O trecho original diz:";
inline constexpr std::string_view kFigureFunctionCaption = "Gráfico de";
inline constexpr std::string_view kFigureBarsCaption = "Valores da tabela em";
inline constexpr std::string_view kSummaryHeading = "Para fixar";
inline constexpr std::string_view kFocusHeading = "Foco desta lição";
inline constexpr std::string_view kNextFocusLabel = "Você pediu para seguir:";

}  // namespace tevra::study::texts
