#include "app/process_restart.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>

namespace tevra {
namespace {

constexpr const char* kSelfExecutable = "/proc/self/exe";
constexpr std::chrono::seconds kChildrenExitTimeout{5};

std::string executable_path() {
  std::error_code error;
  auto path = std::filesystem::read_symlink(kSelfExecutable, error);
  return error ? kSelfExecutable : path.string();
}

}  // namespace

ProcessRestart::ProcessRestart(int argc, char** argv)
    : executable_(executable_path()), arguments_(argv, argv + argc) {}

bool ProcessRestart::request(const std::function<void()>& stop_loop) {
  if (access(executable_.c_str(), X_OK) != 0) {
    std::fprintf(stderr, "tevra: cannot restart %s: %s\n", executable_.c_str(), std::strerror(errno));
    return false;
  }
  requested_ = true;
  stop_loop();
  return true;
}

// The web and network processes of the previous image end once their
// connections to it close at exec; they are still our children, and nothing
// else would reap them.
void ProcessRestart::reap_previous_image_children() {
  const auto deadline = std::chrono::steady_clock::now() + kChildrenExitTimeout;
  while (std::chrono::steady_clock::now() < deadline) {
    pid_t ended = waitpid(-1, nullptr, WNOHANG);
    if (ended < 0) return;  // no children (left)
    if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void ProcessRestart::exec() const {
  std::vector<char*> argv;
  for (const auto& argument : arguments_) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execv(executable_.c_str(), argv.data());
  std::fprintf(stderr, "tevra: restart failed: %s\n", std::strerror(errno));
}

}  // namespace tevra
