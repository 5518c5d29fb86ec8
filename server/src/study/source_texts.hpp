/*
 * User-facing Portuguese messages for track sources: refusals of uploads and addresses, failures
 * met while indexing a source, and errors from fetching an address. Each is a constexpr
 * std::string_view over a string literal, so a view kept anywhere in the program never dangles.
 * The track-source texts from kSourceNotFound on also appear word for word in tevra::study::texts,
 * and editing one copy leaves the other as it was.
 */
#pragma once
// Texts of track sources that reach the user as they stand.

#include <string_view>

namespace tevra::study::source_texts {

inline constexpr std::string_view kSourceNotFound = "Fonte não encontrada.";
// The message names the field "file" to the user, so it stays true only while uploads are read
// from a field of that name.
inline constexpr std::string_view kFileMissing = "Envie o arquivo no campo \"file\".";
inline constexpr std::string_view kFileEmpty = "O arquivo está vazio.";
inline constexpr std::string_view kFileTypeRefused =
    "Tipo de arquivo não aceito: envie um PDF, um texto (.txt) ou um Markdown (.md).";
// The two "diz ser" texts are for a declared type that the bytes contradict, not for an unknown
// type, which gets kFileTypeRefused.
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
// Texts ending in Action tell the user what to do next; they fit the optional action that
// mark_failed stores beside a message.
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
// A prefix rather than a sentence: it ends in a space and has no full stop.
inline constexpr std::string_view kUrlHttpStatus = "O endereço respondeu com o erro HTTP ";
inline constexpr std::string_view kUrlTooManyRedirects =
    "O endereço redireciona vezes demais.";
inline constexpr std::string_view kUrlContentRefused =
    "O endereço não devolveu uma página, um texto ou um PDF.";

}  // namespace tevra::study::source_texts
