/*
 * Turns text into WAV audio by running espeak-ng as a child process with the pt-br voice.
 * synthesize feeds the text through one pipe to the child's standard input and sends its standard
 * error to /dev/null. It reads standard output through another pipe until end of file, under a
 * 30-second deadline and a 64 MiB cap, and gives the child an environment without TEVRA_
 * variables. After a clean exit, fill_in_sizes rewrites the WAV size fields. find_program locates
 * the program on PATH, and speakable strips markup marks from text.
 */
#include "voice/speech.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

extern char** environ;

namespace tevra::voice {

namespace {

constexpr const char* kProgramName = "espeak-ng";
constexpr const char* kVoice = "pt-br";
constexpr auto kTimeout = std::chrono::seconds(30);
constexpr std::size_t kMaxAudioBytes = 64 * 1024 * 1024;

// Closes a descriptor once.
class Fd {
public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() { reset(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // The old descriptor is closed before the new one is taken, and copying is deleted, so each
  // descriptor has one owner that closes it.
  void reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

private:
  int fd_;
};

struct Pipe {
  Fd read;
  Fd write;
};

void open_pipe(Pipe& pipe) {
  int fds[2];
  // O_CLOEXEC keeps both ends out of the child; the child receives only the descriptors dup2'd
  // onto its standard streams, which do not carry the flag.
  if (::pipe2(fds, O_CLOEXEC) != 0) throw SpeechError("pipe failed");
  pipe.read.reset(fds[0]);
  pipe.write.reset(fds[1]);
}

// Writes all of data; the text is small enough (kMaxSpeechLength
// characters) to fit the pipe's buffer, so this never waits on the reader.
void write_all(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      throw SpeechError("writing the text failed");
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
}

std::string read_until_end(int fd, pid_t child) {
  std::string audio;
  auto deadline = std::chrono::steady_clock::now() + kTimeout;
  std::array<char, 65536> buffer;
  while (true) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // The deadline and the size cap are checked before each poll, so audio can pass kMaxAudioBytes
    // by up to one 64 KiB read before the child is killed. A poll that times out returns 0 and
    // loops back here, where the spent deadline triggers the kill.
    if (left.count() <= 0 || audio.size() > kMaxAudioBytes) {
      ::kill(child, SIGKILL);
      throw SpeechError("speech took too long");
    }
    pollfd ready{fd, POLLIN, 0};
    int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
    if (polled < 0 && errno == EINTR) continue;
    if (polled < 0) throw SpeechError("poll failed");
    if (polled == 0) continue;
    ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw SpeechError("reading the audio failed");
    // End of file arrives only after every copy of the pipe's write end is closed, which is why
    // synthesize closes its own copy after spawning.
    if (got == 0) return audio;
    audio.append(buffer.data(), static_cast<std::size_t>(got));
  }
}

void put_le32(std::string& bytes, std::size_t at, std::uint32_t value) {
  // Stores value little-endian: 1000 is written as the bytes E8 03 00 00.
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// espeak-ng streams its WAV with placeholder sizes; players that trust the
// header need the real ones.
void fill_in_sizes(std::string& wav) {
  if (wav.size() < 12 || wav.compare(0, 4, "RIFF") != 0 || wav.compare(8, 4, "WAVE") != 0) {
    throw SpeechError("the program did not produce WAV audio");
  }
  // The RIFF size counts everything after its first 8 bytes. The walk then steps over chunks by
  // their 8-byte header plus declared size. With a 16-byte fmt chunk at offset 12, the next header
  // is at 36; if that is data in a 1044-byte file, its size becomes 1044 - 36 - 8 = 1000.
  put_le32(wav, 4, static_cast<std::uint32_t>(wav.size() - 8));
  std::size_t at = 12;
  while (at + 8 <= wav.size()) {
    std::uint32_t size = static_cast<unsigned char>(wav[at + 4]) |
                         static_cast<unsigned char>(wav[at + 5]) << 8 |
                         static_cast<unsigned char>(wav[at + 6]) << 16 |
                         static_cast<std::uint32_t>(static_cast<unsigned char>(wav[at + 7])) << 24;
    if (wav.compare(at, 4, "data") == 0) {
      put_le32(wav, at + 4, static_cast<std::uint32_t>(wav.size() - at - 8));
      return;
    }
    at += 8 + size;
  }
  throw SpeechError("the audio has no data chunk");
}

// The server's environment without its own settings, so a model key never
// reaches the speech program.
std::vector<char*> child_environment() {
  std::vector<char*> kept;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    // The vector holds pointers into environ, not copies, and ends with the null entry that
    // posix_spawn needs.
    if (!std::string_view(*variable).starts_with("TEVRA_")) kept.push_back(*variable);
  }
  kept.push_back(nullptr);
  return kept;
}

}  // namespace

std::optional<std::filesystem::path> find_program(std::string_view name) {
  const char* path = std::getenv("PATH");
  std::string_view dirs = path != nullptr ? path : "/usr/bin:/bin";
  while (!dirs.empty()) {
    auto colon = dirs.find(':');
    std::filesystem::path candidate =
        std::filesystem::path(std::string(dirs.substr(0, colon))) / std::string(name);
    // An empty PATH entry gives a bare name with no parent path, which is skipped. When PATH is
    // unset, /usr/bin and /bin are tried.
    if (!candidate.parent_path().empty() && ::access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
    dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
  }
  return std::nullopt;
}

std::string speakable(std::string_view text) {
  constexpr std::string_view kDropped[] = {"**", "*", "`", "#", "█", "░", "═", "─"};
  std::string spoken;
  spoken.reserve(text.size());
  // Marks are compared as byte sequences, so multi-byte marks are removed whole; every other byte
  // is copied as is.
  while (!text.empty()) {
    bool dropped = false;
    for (std::string_view mark : kDropped) {
      if (text.starts_with(mark)) {
        text.remove_prefix(mark.size());
        dropped = true;
        break;
      }
    }
    if (dropped) continue;
    spoken.push_back(text.front());
    text.remove_prefix(1);
  }
  return spoken;
}

SpeechSynthesizer::SpeechSynthesizer() : SpeechSynthesizer(find_program(kProgramName)) {}

SpeechSynthesizer::SpeechSynthesizer(std::optional<std::filesystem::path> program) {
  // A path that is missing or not executable leaves program_ empty, and synthesize then throws.
  if (program && ::access(program->c_str(), X_OK) == 0) program_ = std::move(program);
}

std::string SpeechSynthesizer::synthesize(std::string_view text) const {
  if (!program_) throw SpeechError("espeak-ng is not installed");
  Pipe input, output;
  open_pipe(input);
  open_pipe(output);
  Fd null_device(::open("/dev/null", O_WRONLY | O_CLOEXEC));

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input.read.get(), STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output.write.get(), STDOUT_FILENO);
  if (null_device.get() >= 0) {
    posix_spawn_file_actions_adddup2(&actions, null_device.get(), STDERR_FILENO);
  }
  std::string program = program_->string();
  // -b 1: the input is UTF-8. --stdin: the text comes from standard input.
  std::array<char*, 8> argv{program.data(), const_cast<char*>("-v"), const_cast<char*>(kVoice),
                            const_cast<char*>("-b"), const_cast<char*>("1"),
                            const_cast<char*>("--stdin"), const_cast<char*>("--stdout"),
                            nullptr};
  std::vector<char*> environment = child_environment();
  pid_t child = 0;
  int spawned =
      ::posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environment.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw SpeechError("espeak-ng could not be started");
  // The parent's copies of the child's ends are closed right after the spawn. Keeping output.write
  // open would stop read_until_end from ever seeing end of file.
  input.read.reset();
  output.write.reset();

  std::string audio;
  try {
    write_all(input.write.get(), text);
    input.write.reset();
    audio = read_until_end(output.read.get(), child);
  } catch (...) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    throw;
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // Only a normal exit with status 0 counts; a signal or a nonzero status throws before the audio
  // is touched.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw SpeechError("espeak-ng failed");
  fill_in_sizes(audio);
  return audio;
}

}  // namespace tevra::voice
