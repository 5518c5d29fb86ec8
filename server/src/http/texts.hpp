/*
 * Fixed answer texts of the HTTP layer, kept as inline constexpr views so every translation unit
 * shares one definition of each without a separate source file.
 */
#pragma once
// Texts the HTTP layer answers with. They reach the user as they stand.

#include <string_view>

namespace tevra::http::texts {

// The texts are UTF-8 and several carry accented letters, so a view's size() counts bytes and is
// larger than the number of characters shown.
inline constexpr std::string_view kNotFound = "Não encontrado.";
inline constexpr std::string_view kMethodNotAllowed = "Método não permitido para este endereço.";
inline constexpr std::string_view kBadRequest = "Requisição inválida.";
inline constexpr std::string_view kMalformedJson = "O corpo da requisição não é um JSON válido.";
inline constexpr std::string_view kUnreadableBody = "Não foi possível ler o corpo da requisição.";
// kUnsupportedBody points the caller to JSON and kNotAForm to multipart form data, one for each of
// the two body kinds a route can take.
inline constexpr std::string_view kUnsupportedBody =
    "Formato do corpo não aceito neste endereço; envie JSON.";
inline constexpr std::string_view kNotAForm =
    "Formato do corpo não aceito neste endereço; envie um formulário (multipart/form-data).";
inline constexpr std::string_view kBodyTooLarge = "O corpo da requisição é grande demais.";
inline constexpr std::string_view kHeadTooLarge =
    "Os cabeçalhos da requisição são grandes demais.";
inline constexpr std::string_view kRangeNotSupported =
    "Este servidor não atende pedidos de intervalo (Range).";
inline constexpr std::string_view kBadFraming =
    "Tamanho do corpo da requisição ambíguo ou inválido.";
inline constexpr std::string_view kHostNotServed = "Este servidor não atende esse endereço.";
inline constexpr std::string_view kOriginNotAllowed = "Origem não permitida.";
inline constexpr std::string_view kInternalError =
    "Erro interno do servidor. Tente novamente em instantes.";
// One text for a missing token and one for a token that is invalid or expired; both end by asking
// the user to sign in again.
inline constexpr std::string_view kMissingToken = "Autenticação necessária. Entre novamente.";
inline constexpr std::string_view kInvalidToken = "Sessão inválida ou expirada. Entre novamente.";

// Validation messages, one per kind of problem; the field name follows.
inline constexpr std::string_view kBodyNotObject = "O corpo da requisição deve ser um objeto JSON.";
// Each of these ends in a colon and a space, so the field name is appended directly to make the
// whole message; kBodyNotObject above names no field and stands alone.
inline constexpr std::string_view kFieldRequired = "Campo obrigatório: ";
inline constexpr std::string_view kFieldNotAllowed = "Campo não permitido: ";
inline constexpr std::string_view kFieldNotText = "Deve ser um texto: ";
inline constexpr std::string_view kFieldNotBoolean = "Deve ser verdadeiro ou falso: ";
inline constexpr std::string_view kFieldNotInteger = "Deve ser um número inteiro: ";
inline constexpr std::string_view kFieldNotObject = "Deve ser um objeto: ";
inline constexpr std::string_view kFieldNotList = "Deve ser uma lista: ";
inline constexpr std::string_view kFieldHoldsNul = "O texto não pode conter o caractere nulo (NUL): ";
// This one ends in a bare space rather than a colon, so the parameter name that follows closes the
// sentence.
inline constexpr std::string_view kQueryOutOfRange = "Valor inválido para o parâmetro ";

}  // namespace tevra::http::texts
