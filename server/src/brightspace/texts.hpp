/*
 * Portuguese messages for the session cookie routes, sent to the user unchanged.
 */
#pragma once
// Texts of the learning environment connection that reach the user.

#include <string_view>

namespace tevra::brightspace::texts {

inline constexpr std::string_view kCookieEmpty = "Cole o valor do cookie da sessão.";
// The 4.096 here is the kMaxCookieLength limit in the routes, written with Portuguese digit
// grouping.
inline constexpr std::string_view kCookieTooLong = "O cookie pode ter até 4.096 caracteres.";
inline constexpr std::string_view kCookieBadCharacters =
    "O cookie não pode ter quebras de linha ou caracteres de controle.";
inline constexpr std::string_view kSessionRejected =
    "O AVA recusou esta sessão. Copie os cookies de novo com o AVA aberto.";
inline constexpr std::string_view kSessionUnconfirmed =
    "Sessão guardada, mas o AVA não pôde ser contatado para confirmá-la.";

}  // namespace tevra::brightspace::texts
