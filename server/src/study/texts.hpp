/*
 * Every user-facing Portuguese text of the study area, grouped by use: track edits, lesson
 * generation, what the local engine writes into lessons, track sources and indexing, fetching
 * addresses, and answers and disputes. Each is a constexpr std::string_view over a literal, so the
 * views never dangle. The track-source, indexing and fetching texts repeat those in source_texts
 * word for word, so a wording change has to be made in both copies to stay consistent.
 */
#pragma once
// Texts of the study area that reach the user as they stand.

#include <array>
#include <string_view>

namespace tevra::study::texts {

inline constexpr std::string_view kTrackNotFound = "Trilha não encontrada.";
inline constexpr std::string_view kTitleMissing = "Informe um título para a trilha.";
// The limits here (200, 4.000, 1 to 10) are written into the words themselves, so a change to the
// limit that is enforced also needs a change to the text.
inline constexpr std::string_view kTitleTooLong = "O título da trilha pode ter até 200 caracteres.";
inline constexpr std::string_view kTopicTooLong = "O tema pode ter até 4.000 caracteres.";
inline constexpr std::string_view kGuidanceTooLong = "As preferências podem ter até 4.000 caracteres.";
inline constexpr std::string_view kBadLevel = "O nível deve ser um número de 1 a 10.";
// Portuguese writes thousands with a dot, as in "4.000", so these figures are not decimals.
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
// The length range 8 to 100 is stated only in these words and has to agree with the check that
// rejects the key.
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
// Wrapped in asterisks like kNoSourcesNote, which Markdown shows as emphasis.
inline constexpr std::string_view kSourcesNote = "*Lição montada a partir das suas fontes.*";
inline constexpr std::string_view kSourceLabel = "Fonte";
// An abbreviation that already carries its dot, so text built after it needs no extra punctuation.
inline constexpr std::string_view kPageLabel = "p.";
inline constexpr std::string_view kLessonTitlePrefix = "Lição";
inline constexpr std::string_view kClozePrompt = "Complete o trecho";
// A run of five underscores that stands for the word taken out of a fill-in-the-blank passage.
inline constexpr std::string_view kBlank = "_____";
// Ends without a question mark, unlike a finished question, so whatever the lesson writer adds
// comes straight after it.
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
// Starts with a comma and ends with a space, so it sits between a heading and a part number with
// no spacing of its own.
inline constexpr std::string_view kHeadingPart = ", parte ";
inline constexpr std::string_view kNextFocusLabel = "Você pediu para seguir:";

// Track sources.
inline constexpr std::string_view kSourceNotFound = "Fonte não encontrada.";
// Names the field "file" to the user, and so stays true only while uploads are read from a field
// of that name.
inline constexpr std::string_view kFileMissing = "Envie o arquivo no campo \"file\".";
inline constexpr std::string_view kFileEmpty = "O arquivo está vazio.";
inline constexpr std::string_view kFileTypeRefused =
    "Tipo de arquivo não aceito: envie um PDF, um texto (.txt) ou um Markdown (.md).";
inline constexpr std::string_view kFileNotPdf =
    "O arquivo diz ser um PDF, mas o conteúdo não é de um PDF.";
inline constexpr std::string_view kFileNotText =
    "O arquivo diz ser texto, mas o conteúdo não é texto em UTF-8.";
inline constexpr std::string_view kUrlMissing = "Informe o endereço (url) da fonte.";
inline constexpr std::string_view kUrlInvalid =
    "Endereço inválido: use um link http:// ou https:// completo.";
inline constexpr std::string_view kOnlyFailedRetry =
    "Só uma fonte com erro pode ser reenviada para indexação.";

// Indexing.
inline constexpr std::string_view kPdfDamaged =
    "Não foi possível ler este PDF: o arquivo está danificado ou incompleto.";
inline constexpr std::string_view kPdfLocked = "Este PDF é protegido por senha.";
// The texts ending in Action are the "what to do" lines; they fit the optional action that
// mark_failed stores next to a message.
inline constexpr std::string_view kPdfLockedAction =
    "Remova a senha do PDF e envie o arquivo de novo.";
inline constexpr std::string_view kNoTextLayer =
    "Nenhum texto foi encontrado no PDF (páginas escaneadas como imagem?): a fonte não tem "
    "trechos para as lições.";
inline constexpr std::string_view kNoText = "A fonte não tem texto para as lições.";
inline constexpr std::string_view kStoredFileMissing =
    "O arquivo desta fonte não está mais no servidor.";
inline constexpr std::string_view kSendAgainAction = "Remova a fonte e envie o arquivo de novo.";
inline constexpr std::string_view kRetryAction = "Use \"tentar de novo\" mais tarde.";

// Fetching addresses.
inline constexpr std::string_view kUrlUnreachable =
    "Não foi possível acessar o endereço: o servidor não respondeu.";
inline constexpr std::string_view kUrlTimedOut =
    "O endereço demorou demais para responder.";
inline constexpr std::string_view kUrlRefusedAddress =
    "Este endereço aponta para a própria máquina ou para uma rede privada e não pode ser usado "
    "como fonte.";
inline constexpr std::string_view kUrlHostUnknown = "O endereço não foi encontrado (DNS).";
inline constexpr std::string_view kUrlTooLarge = "O conteúdo do endereço é grande demais.";
// A prefix that ends in a space and carries no full stop.
inline constexpr std::string_view kUrlHttpStatus = "O endereço respondeu com o erro HTTP ";
inline constexpr std::string_view kUrlTooManyRedirects =
    "O endereço redireciona vezes demais.";
inline constexpr std::string_view kUrlContentRefused =
    "O endereço não devolveu uma página, um texto ou um PDF.";

// Answers and disputes.
inline constexpr std::string_view kLessonNotFound = "Lição não encontrada.";
inline constexpr std::string_view kAnswerCount =
    "Envie exatamente uma resposta por questão da lição.";
inline constexpr std::string_view kAnswerNotInteger =
    "Cada resposta deve ser o número de uma opção (ou -1 para deixar em branco).";
inline constexpr std::string_view kAnswerNotOption =
    "A resposta não é uma das opções da questão (use -1 para deixar em branco).";
inline constexpr std::string_view kStudySecondsNegative = "O tempo de estudo não pode ser negativo.";
inline constexpr std::string_view kAlreadyAnswered =
    "Esta lição já foi respondida com outras respostas.";
inline constexpr std::string_view kAnswerBeforeDispute =
    "Responda a lição antes de contestar uma questão.";
inline constexpr std::string_view kNoSuchQuestion = "Essa questão não existe nesta lição.";
inline constexpr std::string_view kDisputeReasonTooLong = "O motivo pode ter até 2.000 caracteres.";
// Ends in a colon, and the next text ends in "em" without punctuation. Both are lead-ins for a
// detail that follows, not full sentences.
inline constexpr std::string_view kLessonPointsDetail = "Lição respondida:";
inline constexpr std::string_view kDisputePointsDetail = "Questão anulada em";

}  // namespace tevra::study::texts
