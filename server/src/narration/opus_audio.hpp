#pragma once
// Spoken audio compressed for storage: the 16-bit PCM of a WAV file as Opus
// in an Ogg container, which the web view plays natively.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tevra::narration {

inline constexpr std::string_view kOpusContentType = "audio/ogg";

class AudioError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

struct Pcm {
  int sample_rate = 0;
  int channels = 0;
  std::vector<std::int16_t> samples;  // interleaved
};

// The samples of a 16-bit PCM WAV file; throws AudioError for anything else.
Pcm read_wav(std::string_view wav);

// An Ogg Opus file of the samples, tuned for speech.
std::string encode_opus(const Pcm& pcm);

}  // namespace tevra::narration
