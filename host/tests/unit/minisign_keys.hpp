#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/update/minisign.hpp"

namespace tevra::testing {

// A minisign key pair made for this test run by the minisign tool
// (TEVRA_MINISIGN), unencrypted, in a directory of its own that goes with
// it, and signatures made with it the way a release is signed.
class MinisignKeys {
 public:
  MinisignKeys() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tevra-minisign-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    directory_ = pattern;
    run({TEVRA_MINISIGN, "-G", "-W", "-p", public_path(), "-s", secret_path()});
  }
  MinisignKeys(const MinisignKeys&) = delete;
  MinisignKeys& operator=(const MinisignKeys&) = delete;
  ~MinisignKeys() {
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }

  std::string public_key_file() const { return read(public_path()); }

  MinisignPublicKey public_key() const {
    auto key = parse_public_key_file(public_key_file());
    if (!key) throw std::runtime_error("minisign wrote a public key that does not parse");
    return *key;
  }

  // The signature file's text for these bytes. `legacy` signs the file
  // itself ("Ed") instead of its BLAKE2b digest ("ED").
  std::string sign(std::string_view bytes, const std::string& trusted_comment, bool legacy = false) const {
    const auto file = (directory_ / "package").string();
    const auto signature = file + ".minisig";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    std::vector<std::string> command{TEVRA_MINISIGN, "-S", "-s", secret_path(), "-m", file, "-x", signature,
                                     "-t", trusted_comment};
    if (legacy) command.push_back("-l");
    run(command);
    return read(signature);
  }

 private:
  std::string public_path() const { return (directory_ / "key.pub").string(); }
  std::string secret_path() const { return (directory_ / "key.sec").string(); }

  static std::string read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }

  // Runs a program without a shell (so that tabs in a comment stay as they
  // are) with its output discarded; throws unless it exits with 0.
  static void run(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const auto& argument : command) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::fflush(nullptr);  // or the child would write out the parent's buffered output again
    const pid_t child = fork();
    if (child == 0) {
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, STDOUT_FILENO);
      execv(argv[0], argv.data());
      _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      throw std::runtime_error("minisign failed: " + command[1]);
    }
  }

  std::filesystem::path directory_;
};

}  // namespace tevra::testing
