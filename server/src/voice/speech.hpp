#pragma once
// Speech audio for the assistant's answers, from espeak-ng's Brazilian
// Portuguese voice. The program is run directly (no shell) with the text on
// its standard input, so nothing in the text can reach a command line.

#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tevra::voice {

inline constexpr std::size_t kMaxSpeechLength = 8000;  // characters

class SpeechError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The executable of that name on PATH, if any.
std::optional<std::filesystem::path> find_program(std::string_view name);

// The text as it should be read aloud: the marks the assistant's widgets
// use (asterisks, backticks, bar cells, heading signs) taken out.
std::string speakable(std::string_view text);

class SpeechSynthesizer {
public:
  // Uses espeak-ng from PATH, when installed.
  SpeechSynthesizer();
  // Uses program when it is an executable file; none otherwise.
  explicit SpeechSynthesizer(std::optional<std::filesystem::path> program);

  bool available() const { return program_.has_value(); }

  // A complete WAV file (RIFF/WAVE with its sizes filled in). Throws
  // SpeechError when the program is missing, fails or runs too long.
  std::string synthesize(std::string_view text) const;

private:
  std::optional<std::filesystem::path> program_;
};

}  // namespace tevra::voice
