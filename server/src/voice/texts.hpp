/*
 * Portuguese messages that the transcription and speech routes send to the client unchanged, one
 * for each refusal or failure the user can meet.
 */
#pragma once
// Texts of transcription and speech that reach the user as they stand.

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
inline constexpr std::string_view kSpeechEmpty = "Informe um texto para falar.";
// The limit is written into the message itself, so a change to kMaxSpeechLength needs this text
// changed too.
inline constexpr std::string_view kSpeechTooLong = "O texto para fala pode ter até 8.000 caracteres.";
// Names the package to install, because availability depends only on the program being found.
inline constexpr std::string_view kSpeechUnavailable =
    "A voz do assistente não está disponível neste computador (instale o espeak-ng).";
inline constexpr std::string_view kSpeechFailed = "Não foi possível gerar o áudio da fala.";

}  // namespace tevra::voice::texts
