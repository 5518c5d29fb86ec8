// The tevra-server executable as scripts run it: it announces its address on
// stdout, serves, and stops cleanly on SIGTERM and SIGINT.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <httplib.h>

// The process environment, passed to posix_spawn so the server inherits it.
extern char** environ;

namespace {

using namespace std::chrono_literals;

// Spawns the server executable with its stdout redirected into a pipe the test reads; if it is
// still running at destruction it is killed with SIGKILL and reaped.
class RunningExecutable {
public:
  explicit RunningExecutable(const std::vector<std::string>& args) {
    int pipe_fds[2];
    // pipe_fds[0] is the read end, pipe_fds[1] the write end.
    if (pipe(pipe_fds) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, stdout becomes the pipe's write end and the read end is closed, so only the
    // parent reads.
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    // argv[0] is the executable path; the argument strings belong to args, which outlives the
    // spawn call.
    std::vector<char*> argv{const_cast<char*>(TEVRA_SERVER_EXECUTABLE)};
    for (const auto& arg : args)
      argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, TEVRA_SERVER_EXECUTABLE, &actions, nullptr, argv.data(), environ) != 0) {
      throw std::runtime_error("spawn");
    }
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops its write end so a read returns 0 once the child's stdout closes, which
    // first_line treats as the end.
    close(pipe_fds[1]);
    stdout_fd_ = pipe_fds[0];
  }

  ~RunningExecutable() {
    // pid_ is -1 once stop_with has reaped the child, so the destructor then neither kills nor
    // waits.
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(stdout_fd_);
  }

  // The first line the process prints, waiting up to timeout.
  std::string first_line(std::chrono::milliseconds timeout) {
    std::string line;
    auto deadline = std::chrono::steady_clock::now() + timeout;
    // Reads in chunks until a newline arrives or the deadline passes; the 50 ms poll lets the
    // deadline be checked again, and without a newline all text read is returned.
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      pollfd readable{stdout_fd_, POLLIN, 0};
      if (poll(&readable, 1, 50) <= 0) continue;
      char buffer[256];
      ssize_t size = read(stdout_fd_, buffer, sizeof buffer);
      // 0 means the child closed stdout; a negative value is a read error; either ends the wait.
      if (size <= 0) break;
      line.append(buffer, static_cast<std::size_t>(size));
    }
    return line.substr(0, line.find('\n'));
  }

  // The exit status after the signal, or -1 when it did not exit in time.
  int stop_with(int signal, std::chrono::milliseconds timeout) {
    kill(pid_, signal);
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        // A normal exit gives its code; death by a signal gives 128 plus its number, e.g. SIGKILL
        // (9) gives 137.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(10ms);
    }
    return -1;
  }

private:
  pid_t pid_ = -1;
  int stdout_fd_ = -1;
};

// The parameter is the signal used to stop the server; the data directory is named after the test
// process's pid and removed after each test.
class ExecutableTest : public ::testing::TestWithParam<int> {
protected:
  ~ExecutableTest() override { std::filesystem::remove_all(dir); }

  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("tevra-executable-" + std::to_string(::getpid()));
};

TEST_P(ExecutableTest, AnnouncesServesAndStopsOnSignal) {
  // Port 0 lets the server pick a free port, which the test reads from its announcement line.
  RunningExecutable server({"--port", "0", "--data-dir", dir.string()});
  std::string line = server.first_line(10s);
  std::smatch match;
  ASSERT_TRUE(std::regex_match(
      line, match, std::regex(R"(tevra-server listening on http://127\.0\.0\.1:(\d+))")))
      << line;
  int port = std::stoi(match[1]);

  httplib::Client client("127.0.0.1", port);
  auto config = client.Get("/api/v1/auth/config");
  ASSERT_TRUE(config);
  EXPECT_EQ(config->status, 200);
  // An open stream must not hold the shutdown up.
  std::thread stream([port] {
    httplib::Client streaming("127.0.0.1", port);
    streaming.set_read_timeout(30s);
    streaming.Get("/api/v1/events/stream?ticket=x", [](const char*, std::size_t) { return true; });
  });

  // Both SIGTERM and SIGINT must lead to exit code 0 within 5 s.
  EXPECT_EQ(server.stop_with(GetParam(), 5s), 0);
  stream.join();
  EXPECT_TRUE(std::filesystem::exists(dir / "tevra-server.db"));
  auto permissions = std::filesystem::status(dir).permissions();
  // The data directory must be 0700: all rights for the owner, none for group or others.
  EXPECT_EQ(permissions & std::filesystem::perms::all, std::filesystem::perms::owner_all);
}

INSTANTIATE_TEST_SUITE_P(Signals, ExecutableTest, ::testing::Values(SIGTERM, SIGINT));

TEST_F(ExecutableTest, EveryFileOfTheDataDirectoryIsTheOwnersOnly) {
  // A database left readable by an older version is narrowed too.
  std::filesystem::create_directories(dir);
  { std::ofstream(dir / "tevra-server.db"); }
  // Pre-creates the database as 0744 so the server must narrow an existing file.
  std::filesystem::permissions(dir / "tevra-server.db", std::filesystem::perms::owner_all |
                                                            std::filesystem::perms::group_read |
                                                            std::filesystem::perms::others_read);
  RunningExecutable server({"--port", "0", "--data-dir", dir.string()});
  std::smatch match;
  std::string line = server.first_line(10s);
  // Only the port at the end of the announcement is taken here.
  ASSERT_TRUE(std::regex_match(line, match, std::regex(R"(.*:(\d+))"))) << line;
  httplib::Client client("127.0.0.1", std::stoi(match[1]));
  // A signup makes the server write, so the database's WAL file exists by the time the directory
  // is listed.
  auto signup = client.Post("/api/v1/auth/signup",
                            R"({"email":"dono@exemplo.com","password":"senha-boa-123","name":"Dono"})",
                            "application/json");
  ASSERT_TRUE(signup);
  EXPECT_EQ(signup->status, 201);

  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    files.push_back(entry.path().filename().string());
    // Every regular file, the pre-created database included, must be 0600.
    EXPECT_EQ(entry.status().permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
        << entry.path();
  }
  // The WAL file must exist, so the check above also covered it.
  EXPECT_NE(std::find(files.begin(), files.end(), "tevra-server.db-wal"), files.end());
  EXPECT_EQ(server.stop_with(SIGTERM, 5s), 0);
}

}  // namespace
