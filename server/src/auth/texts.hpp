#pragma once
// Texts of sign-in and sign-up that reach the user as they stand.

#include <string_view>

namespace tevra::auth::texts {

// One text for an unknown e-mail and a wrong password alike, so the answer
// does not tell whether an account exists.
inline constexpr std::string_view kWrongCredentials = "E-mail ou senha incorretos.";
// Too many failed logins: {seconds} and {minutes} are filled in.
inline constexpr std::string_view kLoginDelayed =
    "Muitas tentativas de entrada. Aguarde {seconds} s e tente novamente.";
inline constexpr std::string_view kLoginLocked =
    "Entrada bloqueada por excesso de tentativas. Tente novamente em {minutes} min.";
inline constexpr std::string_view kEmailTaken = "Já existe uma conta com este e-mail.";
inline constexpr std::string_view kSignupDisabled =
    "O cadastro público está fechado neste servidor.";
inline constexpr std::string_view kInvalidEmail = "Informe um e-mail válido.";
inline constexpr std::string_view kPasswordTooShort =
    "A senha precisa ter pelo menos 8 caracteres.";
inline constexpr std::string_view kNameMissing = "Informe seu nome.";
inline constexpr std::string_view kNameTooLong = "O nome pode ter no máximo 120 caracteres.";

}  // namespace tevra::auth::texts
