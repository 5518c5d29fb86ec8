#pragma once
// The command line and environment of tevra-server. Flags win over their
// environment variables, which win over the defaults.

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tevra::app {

struct ServeSettings {
  std::string host;
  int port;  // 0: any free port
  std::filesystem::path data_dir;
  std::vector<std::string> allowed_origins;  // besides the app's own, always allowed
  bool signup_enabled;
  bool test_routes;  // POST /api/v1/_test/publish, for load and end-to-end tests
  // An OpenAI-compatible endpoint that answers in the assistant's place;
  // empty: the built-in local agent answers.
  std::string model_endpoint = {};
  std::string model_name = {};
  // From the environment only: a flag would show in the process list.
  std::string model_api_key = {};
  // The model name for voice transcription at the model endpoint; empty:
  // transcription is off.
  std::string transcription_model = {};
  // The university's learning environment; empty: none to check sessions with.
  std::string brightspace_origin = {};
  // Track sources may name this machine's or a private network's addresses;
  // only tests, whose pages are served on loopback, turn this on.
  bool allow_private_source_urls = false;
};

struct MakeStaffCommand {
  std::string email;
  std::filesystem::path data_dir;
};

struct HelpCommand {};

using Command = std::variant<ServeSettings, MakeStaffCommand, HelpCommand>;

// Looks up an environment variable; nothing when unset.
using Environment = std::function<std::optional<std::string>(std::string_view name)>;

Environment process_environment();

class UsageError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// args: the arguments after the program name. Throws UsageError.
Command parse_command_line(std::span<const std::string> args, const Environment& environment);

// $XDG_DATA_HOME/tevra-server, else ~/.local/share/tevra-server.
std::filesystem::path default_data_dir(const Environment& environment);

// The database file inside a data directory.
std::filesystem::path database_path(const std::filesystem::path& data_dir);

// The folder of stored files inside a data directory.
std::filesystem::path files_path(const std::filesystem::path& data_dir);

std::string usage_text();

}  // namespace tevra::app
