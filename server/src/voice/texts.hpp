#pragma once
// Texts of voice transcription that reach the user as they stand.

#include <string_view>

namespace tevra::voice::texts {

inline constexpr std::string_view kNotConfigured =
    "A transcrição de voz não está configurada neste servidor.";
inline constexpr std::string_view kEmptyRecording = "A gravação está vazia.";
inline constexpr std::string_view kNotAudio = "Envie a gravação em um formato de áudio.";
inline constexpr std::string_view kUnavailable =
    "Não foi possível transcrever a gravação agora. Tente novamente em instantes.";
inline constexpr std::string_view kTimedOut =
    "O serviço de transcrição demorou demais para responder. Tente novamente.";

}  // namespace tevra::voice::texts
