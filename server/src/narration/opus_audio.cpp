/*
 * Turns the WAV that the voice returns into Ogg Opus for storage. read_wav walks the RIFF chunks,
 * takes the format from "fmt " and the 16-bit samples from "data". encode_opus passes those
 * samples to libopusenc in chunks, and the encoder writes the pages into a string through the
 * append callback.
 */
#include "narration/opus_audio.hpp"

#include <opus/opusenc.h>

#include <memory>

namespace tevra::narration {

namespace {

// Speech stays clear at this rate, about 140 KB a minute.
constexpr opus_int32 kBitrate = 20000;
// Samples handed to the encoder per call (per channel).
constexpr int kChunkFrames = 4096;
// Low complexity keeps encoding far faster than speech while the voice stays clear.
constexpr int kComplexity = 1;

// Little-endian: bytes 10 27 00 00 (hex) give 0x2710 = 10000. The caller must make sure four bytes
// exist at at.
std::uint32_t le32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

std::uint16_t le16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// libopusenc's write callback; user_data is the output string given at encoder creation, and 0
// reports success.
int append_bytes(void* user_data, const unsigned char* bytes, opus_int32 length) {
  static_cast<std::string*>(user_data)->append(reinterpret_cast<const char*>(bytes),
                                               static_cast<std::size_t>(length));
  return 0;
}

// The output is an in-memory string, so closing it has nothing to do.
int close_nothing(void*) { return 0; }

// These deleters let the unique_ptrs free libopusenc objects on every throw path.
struct CommentsDeleter {
  void operator()(OggOpusComments* comments) const { ope_comments_destroy(comments); }
};
struct EncoderDeleter {
  void operator()(OggOpusEnc* encoder) const { ope_encoder_destroy(encoder); }
};

}  // namespace

// "fmt " must come before "data", because bits stays 0 until then and the data check rejects it.
Pcm read_wav(std::string_view wav) {
  if (wav.size() < 12 || wav.substr(0, 4) != "RIFF" || wav.substr(8, 4) != "WAVE") {
    throw AudioError("not a WAV file");
  }
  Pcm pcm;
  int bits = 0;
  std::size_t at = 12;
  while (at + 8 <= wav.size()) {
    std::string_view id = wav.substr(at, 4);
    std::size_t size = le32(wav, at + 4);
    std::size_t body = at + 8;
    // A streamed WAV may leave its data size unset; the data then runs to the end.
    std::size_t available = std::min(size, wav.size() - body);
    // A "fmt " chunk shorter than 16 bytes is skipped instead of being read past its end.
    if (id == "fmt " && available >= 16) {
      if (le16(wav, body) != 1) throw AudioError("not PCM audio");
      pcm.channels = le16(wav, body + 2);
      pcm.sample_rate = static_cast<int>(le32(wav, body + 4));
      bits = le16(wav, body + 14);
    } else if (id == "data") {
      if (bits != 16 || pcm.channels < 1 || pcm.channels > 2 || pcm.sample_rate <= 0) {
        throw AudioError("unsupported WAV format");
      }
      // Two bytes per sample, and a trailing odd byte is dropped: 1001 available bytes give 500
      // samples.
      pcm.samples.resize(available / 2);
      for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
        pcm.samples[i] = static_cast<std::int16_t>(le16(wav, body + 2 * i));
      }
      return pcm;
    }
    // Chunks are padded to even length: a 7-byte chunk at 12 puts the next one at 12 + 8 + 7 + 1 =
    // 28.
    at = body + size + (size & 1);
  }
  throw AudioError("WAV file without samples");
}

std::string encode_opus(const Pcm& pcm) {
  std::string out;
  // out and comments are declared before the encoder, so they are destroyed after it and still
  // exist while it is torn down.
  std::unique_ptr<OggOpusComments, CommentsDeleter> comments(ope_comments_create());
  if (!comments) throw AudioError("out of memory");
  OpusEncCallbacks callbacks{append_bytes, close_nothing};
  int error = 0;
  std::unique_ptr<OggOpusEnc, EncoderDeleter> encoder(ope_encoder_create_callbacks(
      &callbacks, &out, comments.get(), pcm.sample_rate, pcm.channels, 0, &error));
  if (!encoder) throw AudioError(std::string("opus encoder: ") + ope_strerror(error));
  ope_encoder_ctl(encoder.get(), OPUS_SET_BITRATE(kBitrate));
  ope_encoder_ctl(encoder.get(), OPUS_SET_SIGNAL(OPUS_SIGNAL_VOICE));
  ope_encoder_ctl(encoder.get(), OPUS_SET_COMPLEXITY(kComplexity));
  ope_encoder_ctl(encoder.get(), OPUS_SET_MAX_BANDWIDTH(OPUS_BANDWIDTH_WIDEBAND));
  // Frames are samples per channel: 10000 stereo samples are 5000 frames, written as 4096 then
  // 904, with the pointer advanced by done times channels.
  std::size_t frames = pcm.samples.size() / static_cast<std::size_t>(pcm.channels);
  for (std::size_t done = 0; done < frames;) {
    int chunk = static_cast<int>(std::min<std::size_t>(kChunkFrames, frames - done));
    error = ope_encoder_write(encoder.get(), pcm.samples.data() + done * pcm.channels, chunk);
    if (error != OPE_OK) throw AudioError(std::string("opus encoder: ") + ope_strerror(error));
    done += static_cast<std::size_t>(chunk);
  }
  // Draining flushes buffered audio and finishes the Ogg stream; without it the file would end
  // early.
  error = ope_encoder_drain(encoder.get());
  if (error != OPE_OK) throw AudioError(std::string("opus encoder: ") + ope_strerror(error));
  return out;
}

}  // namespace tevra::narration
