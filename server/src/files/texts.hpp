#pragma once
// Texts of the file store that reach the user as they stand.

#include <string_view>

namespace tevra::files::texts {

inline constexpr std::string_view kFileNotFound = "Arquivo não encontrado.";

}  // namespace tevra::files::texts
