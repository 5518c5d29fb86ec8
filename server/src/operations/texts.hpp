#pragma once
// Texts of the operations runner that reach the user as they stand.

#include <string_view>

namespace tevra::operations::texts {

inline constexpr std::string_view kInterrupted =
    "O servidor foi reiniciado enquanto este trabalho era feito. Tente novamente.";
inline constexpr std::string_view kTimedOut =
    "O trabalho demorou mais que o permitido e foi interrompido. Tente novamente.";
inline constexpr std::string_view kFailed =
    "Não foi possível concluir este trabalho. Tente novamente.";
inline constexpr std::string_view kCancelled = "O trabalho foi cancelado.";
inline constexpr std::string_view kUnknownKind =
    "Este servidor não sabe mais fazer este trabalho.";

}  // namespace tevra::operations::texts
