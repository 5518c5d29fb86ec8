#pragma once
// Texts of the notes that reach the user as they stand.

#include <string_view>

namespace tevra::notes::texts {

// The title a note gets when none was typed.
inline constexpr std::string_view kUntitled = "Sem título";

inline constexpr std::string_view kNoteNotFound = "Nota não encontrada.";
inline constexpr std::string_view kTitleTooLong = "O título pode ter até 500 caracteres.";
inline constexpr std::string_view kContentTooLong = "A nota pode ter até 100.000 caracteres.";
inline constexpr std::string_view kTooManyTags = "Uma nota pode ter até 50 tags.";
inline constexpr std::string_view kTagTooLong = "Cada tag pode ter até 60 caracteres.";
inline constexpr std::string_view kTagNotText = "Cada tag deve ser um texto.";
inline constexpr std::string_view kBadCategory =
    "A categoria deve ser ideia, reflexao, lembrete, reuniao, referencia, diario ou geral.";
inline constexpr std::string_view kNothingToChange = "Envie ao menos um campo da nota.";
inline constexpr std::string_view kPinnedMustBeBoolean = "pinned deve ser true ou false.";

}  // namespace tevra::notes::texts
