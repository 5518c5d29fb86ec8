#pragma once
// Speech to text through an OpenAI-compatible transcription endpoint
// (POST {base}/audio/transcriptions with the recording as "file" and the
// model's name as "model"). The server has no recogniser of its own; with no
// endpoint configured, nothing is transcribed.

#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/endpoint_url.hpp"

namespace tevra::voice {

struct TranscriptionEndpoint {
  std::string base_url;      // "http://127.0.0.1:8080/v1"; empty: transcription is off
  std::string model = {};    // the transcription model's name
  std::string api_key = {};  // sent as a bearer token when not empty; never logged
  std::chrono::milliseconds timeout = std::chrono::seconds(120);  // for the whole answer
};

// A transcription that could not be had; timed_out tells a slow endpoint
// from one that failed.
class TranscriptionError : public std::runtime_error {
public:
  TranscriptionError(const std::string& message, bool timed_out)
      : std::runtime_error(message), timed_out_(timed_out) {}
  bool timed_out() const { return timed_out_; }

private:
  bool timed_out_;
};

class Transcriber {
public:
  // Throws std::invalid_argument when a base_url is given that is not an
  // http(s) address.
  explicit Transcriber(TranscriptionEndpoint endpoint);

  bool configured() const { return !endpoint_.base_url.empty(); }

  // The recording's text. media_type: as the recorder labelled it (it picks
  // the file name the endpoint sees, which some endpoints read the format
  // from). Throws TranscriptionError.
  std::string transcribe(const std::string& audio, std::string_view media_type) const;

private:
  TranscriptionEndpoint endpoint_;
  common::EndpointUrl url_;
};

// "voice.webm" for "audio/webm;codecs=opus"; "voice" for a type it does not know.
std::string recording_file_name(std::string_view media_type);

}  // namespace tevra::voice
