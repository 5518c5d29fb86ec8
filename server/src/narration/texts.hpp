/*
 * User-facing Portuguese texts for lesson narration: the error messages for a missing lesson,
 * narration or chapter, for an absent speech program or failed synthesis, and the words spoken
 * inside the generated script itself.
 */
#pragma once
// Texts of lesson narration that reach the user as they stand, spoken ones
// included.

#include <string_view>

namespace tevra::narration::texts {

// These reach the user unchanged, so editing one changes exactly what the app shows or, for the
// spoken group, what the narration says aloud.
inline constexpr std::string_view kLessonNotFound = "Lição não encontrada.";
inline constexpr std::string_view kNarrationNotFound = "Narração não encontrada.";
inline constexpr std::string_view kChapterNotFound = "Parte da narração não encontrada.";
inline constexpr std::string_view kVoiceMissing =
    "A voz das aulas precisa do espeak-ng, que não está instalado neste computador.";
inline constexpr std::string_view kSynthesisFailed =
    "Não foi possível gerar o áudio da aula. Tente novamente.";
inline constexpr std::string_view kLessonGone = "A lição desta narração não existe mais.";

// Spoken in the script.
inline constexpr std::string_view kUnreadableFormula = "fórmula";
inline constexpr std::string_view kFirstChapterTitle = "Introdução";
inline constexpr std::string_view kRecapTitle = "Recapitulação";
inline constexpr std::string_view kRecapOpening = "Recapitulando: nesta aula vimos ";
inline constexpr std::string_view kPartSuffix = "parte";

}  // namespace tevra::narration::texts
