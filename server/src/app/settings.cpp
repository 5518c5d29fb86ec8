/*
 * Turns the server's arguments and environment into one Command: a first argument of make-staff
 * selects the staff command, and anything else is parsed as serve options. serve_defaults fills
 * ServeSettings from the defaults and the TEVRA_SERVER_* variables, then parse_serve reads flags
 * over them through OptionReader and checks the merged result. Both paths fall back to
 * default_data_dir only when no directory was given, so HOME and XDG_DATA_HOME matter only then.
 * Every bad value ends in a UsageError.
 */
#include "app/settings.hpp"

#include <charconv>
#include <cstdlib>

#include "app/deployment.hpp"

namespace tevra::app {

namespace {

constexpr std::string_view kDefaultHost = "127.0.0.1";
constexpr std::string_view kDataDirName = "tevra-server";
constexpr std::string_view kDatabaseFileName = "tevra-server.db";
constexpr std::string_view kFilesFolderName = "files";

constexpr std::string_view kHostVariable = "TEVRA_SERVER_HOST";
constexpr std::string_view kPortVariable = "TEVRA_SERVER_PORT";
constexpr std::string_view kDataDirVariable = "TEVRA_SERVER_DATA_DIR";
constexpr std::string_view kAllowOriginsVariable = "TEVRA_SERVER_ALLOW_ORIGINS";
constexpr std::string_view kSignupVariable = "TEVRA_SERVER_SIGNUP_ENABLED";
constexpr std::string_view kTestRoutesVariable = "TEVRA_SERVER_ENABLE_TEST_ROUTES";
constexpr std::string_view kModelEndpointVariable = "TEVRA_SERVER_MODEL_ENDPOINT";
constexpr std::string_view kModelNameVariable = "TEVRA_SERVER_MODEL_NAME";
constexpr std::string_view kModelApiKeyVariable = "TEVRA_SERVER_MODEL_API_KEY";
constexpr std::string_view kTranscriptionModelVariable = "TEVRA_SERVER_TRANSCRIPTION_MODEL";
constexpr std::string_view kBrightspaceOriginVariable = "TEVRA_SERVER_BRIGHTSPACE_ORIGIN";

// from_chars takes no leading '+' or blanks, and the end check rejects trailing text: "8080" gives
// 8080, while "80x", "", "-1" and "70000" all throw.
int parse_port(std::string_view text) {
  int port = -1;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (error != std::errc() || end != text.data() + text.size() || port < 0 || port > 65535) {
    throw UsageError("invalid port: " + std::string(text));
  }
  return port;
}

// Only the exact words true, 1, false and 0 count; "TRUE" or "yes" throws with the option or
// variable name in the message.
bool parse_bool(std::string_view option, std::string_view text) {
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  throw UsageError(std::string(option) + " takes true or false, not " + std::string(text));
}

// Splits on commas and drops empty pieces without trimming: "a,,b," gives {"a", "b"}, but "a, b"
// keeps the blank in " b".
std::vector<std::string> split_origins(std::string_view text) {
  std::vector<std::string> origins;
  while (!text.empty()) {
    auto comma = text.find(',');
    auto origin = text.substr(0, comma);
    if (!origin.empty()) origins.emplace_back(origin);
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
  }
  return origins;
}

// Walks "--name value" and "--name=value" options.
class OptionReader {
public:
  // Holds only a view of args; the names and values it returns point into those strings, so they
  // must stay alive while the views are used.
  explicit OptionReader(std::span<const std::string> args) : args_(args) {}

  bool done() const { return index_ >= args_.size(); }

  // The next option's name ("--port") and, for "--name=value", its value.
  std::string_view next_name() {
    // Splits at the first '=', so "--port=8080" names "--port" with value "8080" and "--port="
    // gives an empty inline value; the flag is set afresh for each option, so an earlier inline
    // value never carries over.
    current_ = args_[index_++];
    auto equals = current_.find('=');
    has_inline_value_ = equals != std::string_view::npos;
    if (has_inline_value_) inline_value_ = current_.substr(equals + 1);
    return current_.substr(0, equals);
  }

  // Without an inline value the next argument is taken whatever it looks like, so "--host --port"
  // sets the host to "--port".
  std::string_view value() {
    if (has_inline_value_) return inline_value_;
    if (done()) throw UsageError(std::string(current_) + " needs a value");
    return args_[index_++];
  }

private:
  std::span<const std::string> args_;
  std::size_t index_ = 0;
  std::string_view current_;
  bool has_inline_value_ = false;
  std::string_view inline_value_;
};

// Starts from the defaults (signup on, test routes off) and overrides each field whose variable is
// set. A variable set to an empty string still counts: an empty port throws here, and an empty
// host is caught later by parse_serve.
ServeSettings serve_defaults(const Environment& environment) {
  ServeSettings settings{std::string(kDefaultHost), kDefaultPort, {}, {}, true, false};
  if (auto host = environment(kHostVariable)) settings.host = *host;
  if (auto port = environment(kPortVariable)) settings.port = parse_port(*port);
  if (auto dir = environment(kDataDirVariable)) settings.data_dir = *dir;
  if (auto origins = environment(kAllowOriginsVariable)) {
    settings.allowed_origins = split_origins(*origins);
  }
  if (auto signup = environment(kSignupVariable)) {
    settings.signup_enabled = parse_bool(kSignupVariable, *signup);
  }
  if (auto test_routes = environment(kTestRoutesVariable)) {
    settings.test_routes = parse_bool(kTestRoutesVariable, *test_routes);
  }
  if (auto endpoint = environment(kModelEndpointVariable)) settings.model_endpoint = *endpoint;
  if (auto model = environment(kModelNameVariable)) settings.model_name = *model;
  if (auto key = environment(kModelApiKeyVariable)) settings.model_api_key = *key;
  if (auto model = environment(kTranscriptionModelVariable)) settings.transcription_model = *model;
  if (auto origin = environment(kBrightspaceOriginVariable)) settings.brightspace_origin = *origin;
  return settings;
}

Command parse_serve(std::span<const std::string> args, const Environment& environment) {
  ServeSettings settings = serve_defaults(environment);
  // Set by the first --allow-origin so that only that one clears the environment's list: with
  // TEVRA_SERVER_ALLOW_ORIGINS=a,b and the flags --allow-origin c --allow-origin d, the result is
  // {c, d}.
  bool origins_from_flags = false;
  OptionReader options(args);
  while (!options.done()) {
    std::string_view name = options.next_name();
    // --help stops parsing at once, so options after it are never checked.
    if (name == "--help" || name == "-h") return HelpCommand{};
    if (name == "--host") {
      settings.host = options.value();
    } else if (name == "--port") {
      settings.port = parse_port(options.value());
    } else if (name == "--data-dir") {
      settings.data_dir = options.value();
    } else if (name == "--allow-origin") {
      // Flags replace the environment's list rather than add to it.
      if (!origins_from_flags) settings.allowed_origins.clear();
      origins_from_flags = true;
      settings.allowed_origins.emplace_back(options.value());
    } else if (name == "--signup-enabled") {
      settings.signup_enabled = parse_bool(name, options.value());
    } else if (name == "--enable-test-routes") {
      settings.test_routes = true;
    } else if (name == "--model-endpoint") {
      settings.model_endpoint = options.value();
    } else if (name == "--model-name") {
      settings.model_name = options.value();
    } else if (name == "--transcription-model") {
      settings.transcription_model = options.value();
    } else if (name == "--brightspace-origin") {
      settings.brightspace_origin = options.value();
    } else if (name == "--allow-private-source-urls") {
      settings.allow_private_source_urls = true;
    } else {
      // Positional words land here too, since next_name treats every argument as an option name.
      throw UsageError("unknown option: " + std::string(name));
    }
  }
  // These checks run after flags and environment are merged, so a transcription model from the
  // environment also needs an endpoint from either source.
  if (settings.host.empty()) throw UsageError("--host cannot be empty");
  if (!settings.transcription_model.empty() && settings.model_endpoint.empty()) {
    throw UsageError("--transcription-model needs --model-endpoint, where it is served");
  }
  // Resolved last, so HOME and XDG_DATA_HOME are looked up only when neither a flag nor the
  // variable gave a directory.
  if (settings.data_dir.empty()) settings.data_dir = default_data_dir(environment);
  return settings;
}

Command parse_make_staff(std::span<const std::string> args, const Environment& environment) {
  MakeStaffCommand command;
  if (auto dir = environment(kDataDirVariable)) command.data_dir = *dir;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (arg == "--data-dir") {
      if (++i == args.size()) throw UsageError("--data-dir needs a value");
      command.data_dir = args[i];
    } else if (arg.starts_with("--data-dir=")) {
      command.data_dir = arg.substr(arg.find('=') + 1);
    } else if (arg.starts_with("-")) {
      throw UsageError("unknown option: " + std::string(arg));
    } else if (command.email.empty()) {
      command.email = arg;
    } else {
      throw UsageError("make-staff takes one e-mail address");
    }
  }
  if (command.email.empty()) throw UsageError("make-staff needs the account's e-mail address");
  // "--data-dir=" with nothing after it leaves the directory empty, which falls back to the
  // default as if no directory had been given.
  if (command.data_dir.empty()) command.data_dir = default_data_dir(environment);
  return command;
}

}  // namespace

// getenv runs on each lookup, so the function reports the environment as it is when called, not
// when it was made.
Environment process_environment() {
  return [](std::string_view name) -> std::optional<std::string> {
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  };
}

std::filesystem::path default_data_dir(const Environment& environment) {
  // An XDG_DATA_HOME that is set but empty counts as unset; with only HOME=/home/u the result is
  // /home/u/.local/share/tevra-server.
  if (auto data_home = environment("XDG_DATA_HOME"); data_home && !data_home->empty()) {
    return std::filesystem::path(*data_home) / kDataDirName;
  }
  auto home = environment("HOME");
  if (!home || home->empty()) {
    throw UsageError("cannot find a data directory: set --data-dir, XDG_DATA_HOME or HOME");
  }
  return std::filesystem::path(*home) / ".local" / "share" / kDataDirName;
}

std::filesystem::path database_path(const std::filesystem::path& data_dir) {
  return data_dir / kDatabaseFileName;
}

std::filesystem::path files_path(const std::filesystem::path& data_dir) {
  return data_dir / kFilesFolderName;
}

Command parse_command_line(std::span<const std::string> args, const Environment& environment) {
  // Only the first argument selects make-staff; anywhere later, serve rejects it as an unknown
  // option.
  if (!args.empty() && args.front() == "make-staff") {
    return parse_make_staff(args.subspan(1), environment);
  }
  return parse_serve(args, environment);
}

std::string usage_text() {
  return "Usage:\n"
         "  tevra-server [--host HOST] [--port PORT] [--data-dir DIR]\n"
         "               [--allow-origin ORIGIN]... [--signup-enabled true|false]\n"
         "               [--enable-test-routes] [--model-endpoint URL] [--model-name NAME]\n"
         "               [--transcription-model NAME] [--brightspace-origin ORIGIN]\n"
         "               [--allow-private-source-urls]\n"
         "  tevra-server make-staff EMAIL [--data-dir DIR]\n"
         "\n"
         "Serves the tevra API under /api/v1 on http://HOST:PORT (default 127.0.0.1:" +
         std::to_string(kDefaultPort) +
         "; port 0 picks a free port).\n"
         "Environment: TEVRA_SERVER_HOST, TEVRA_SERVER_PORT, TEVRA_SERVER_DATA_DIR,\n"
         "TEVRA_SERVER_ALLOW_ORIGINS (comma-separated), TEVRA_SERVER_SIGNUP_ENABLED,\n"
         "TEVRA_SERVER_ENABLE_TEST_ROUTES, TEVRA_SERVER_MODEL_ENDPOINT, TEVRA_SERVER_MODEL_NAME,\n"
         "TEVRA_SERVER_MODEL_API_KEY (environment only), TEVRA_SERVER_TRANSCRIPTION_MODEL,\n"
         "TEVRA_SERVER_BRIGHTSPACE_ORIGIN.\n"
         "Flags win over the environment. --allow-private-source-urls lets track sources\n"
         "name loopback and private-network addresses (for tests only).\n";
}

}  // namespace tevra::app
