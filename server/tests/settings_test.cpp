// The command line and environment, and the make-staff command.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include <unistd.h>

#include "admin/capabilities.hpp"
#include "app/deployment.hpp"
#include "app/make_staff.hpp"
#include "app/settings.hpp"
#include "storage/database.hpp"
#include "support/test_server.hpp"

namespace tevra::app {
namespace {

// Checks how the server reads its settings from command-line flags and environment variables, and
// that the make-staff command grants staff rights in an existing database. environment turns a map
// into the Environment lookup that parse_command_line takes, returning nullopt for unset names, so
// tests never read the real process environment. Its transparent comparator lets a string_view
// name be looked up directly. serve unwraps the ServeSettings case of the parsed command and
// throws std::bad_variant_access if another case came back. MakeStaffTest gives each test process
// its own temporary data directory.
Environment environment(std::map<std::string, std::string, std::less<>> values) {
  return [values = std::move(values)](std::string_view name) -> std::optional<std::string> {
    auto found = values.find(name);
    if (found == values.end()) return std::nullopt;
    return found->second;
  };
}

Command parse(const std::vector<std::string>& args, const Environment& env) {
  return parse_command_line(args, env);
}

ServeSettings serve(const std::vector<std::string>& args, const Environment& env) {
  return std::get<ServeSettings>(parse(args, env));
}

TEST(SettingsTest, DefaultsServeLoopbackOnTheDeploymentPort) {
  // With only HOME set, the server binds to loopback on port 8420 and keeps its data under
  // HOME/.local/share/tevra-server.
  auto settings = serve({}, environment({{"HOME", "/home/ana"}}));
  EXPECT_EQ(settings.host, "127.0.0.1");
  EXPECT_EQ(settings.port, kDefaultPort);
  EXPECT_EQ(settings.port, 8420);
  EXPECT_EQ(settings.data_dir, "/home/ana/.local/share/tevra-server");
  EXPECT_TRUE(settings.allowed_origins.empty());
  EXPECT_TRUE(settings.signup_enabled);
  EXPECT_FALSE(settings.test_routes);
}

TEST(SettingsTest, DataDirectoryFollowsXdgDataHome) {
  // When XDG_DATA_HOME is set, it replaces HOME/.local/share as the base directory.
  auto settings = serve({}, environment({{"HOME", "/home/ana"}, {"XDG_DATA_HOME", "/dados"}}));
  EXPECT_EQ(settings.data_dir, "/dados/tevra-server");
}

TEST(SettingsTest, EnvironmentSetsWhatFlagsThenOverride) {
  auto env = environment({{"HOME", "/home/ana"},
                          {"TEVRA_SERVER_HOST", "0.0.0.0"},
                          {"TEVRA_SERVER_PORT", "9000"},
                          {"TEVRA_SERVER_DATA_DIR", "/env/dir"},
                          {"TEVRA_SERVER_ALLOW_ORIGINS", "http://a.test,http://b.test"},
                          {"TEVRA_SERVER_SIGNUP_ENABLED", "false"}});
  // TEVRA_SERVER_ALLOW_ORIGINS is split on commas into separate origins.
  auto from_env = serve({}, env);
  EXPECT_EQ(from_env.host, "0.0.0.0");
  EXPECT_EQ(from_env.port, 9000);
  EXPECT_EQ(from_env.data_dir, "/env/dir");
  EXPECT_EQ(from_env.allowed_origins, (std::vector<std::string>{"http://a.test", "http://b.test"}));
  EXPECT_FALSE(from_env.signup_enabled);

  // Flags override the environment field by field. Repeated --allow-origin flags build a new list
  // that replaces the environment's list instead of adding to it. Both the separate-value form and
  // the --name=value form are read.
  auto from_flags = serve({"--host", "127.0.0.2", "--port=0", "--data-dir", "/flag/dir",
                           "--allow-origin", "http://c.test", "--allow-origin=http://d.test",
                           "--signup-enabled", "true", "--enable-test-routes"},
                          env);
  EXPECT_EQ(from_flags.host, "127.0.0.2");
  // Port 0 is accepted as the bottom of the valid range.
  EXPECT_EQ(from_flags.port, 0);
  EXPECT_EQ(from_flags.data_dir, "/flag/dir");
  EXPECT_EQ(from_flags.allowed_origins,
            (std::vector<std::string>{"http://c.test", "http://d.test"}));
  EXPECT_TRUE(from_flags.signup_enabled);
  EXPECT_TRUE(from_flags.test_routes);
}

TEST(SettingsTest, MistakesAreUsageErrors) {
  auto env = environment({{"HOME", "/home/ana"}});
  // Each row must throw UsageError. The rows cover ports outside 0 to 65535 or with trailing
  // characters, a flag missing its value, "yes" as a boolean, an unknown flag, an empty host, and
  // make-staff without exactly one email.
  const std::vector<std::vector<std::string>> mistakes{
      {"--port", "65536"},
      {"--port", "-1"},
      {"--port", "80a"},
      {"--port"},
      {"--signup-enabled", "yes"},
      {"--verbose"},
      {"--host", ""},
      {"make-staff"},
      {"make-staff", "a@b.com", "b@c.com"},
  };
  for (const auto& args : mistakes) {
    // The trace shows the first one or two arguments, which is enough to tell the rows apart.
    SCOPED_TRACE(args.empty() ? "" : args.front() + (args.size() > 1 ? " " + args[1] : ""));
    EXPECT_THROW(parse(args, env), UsageError);
  }
  // With no HOME, no XDG_DATA_HOME and no flag, there is nowhere to put data and parsing fails.
  // --data-dir alone needs no environment at all.
  EXPECT_THROW(parse({}, environment({})), UsageError);  // no HOME, no data dir
  EXPECT_NO_THROW(parse({"--data-dir", "/d"}, environment({})));
}

TEST(SettingsTest, MakeStaffTakesTheEmailAndADataDirectory) {
  // The email is kept as written, including the '=' inside it, and make-staff takes --data-dir
  // just as serving does.
  auto command = std::get<MakeStaffCommand>(
      parse({"make-staff", "ana=chefe@exemplo.com", "--data-dir", "/d"}, environment({})));
  EXPECT_EQ(command.email, "ana=chefe@exemplo.com");
  EXPECT_EQ(command.data_dir, "/d");
  // --help yields a HelpCommand, not a usage error.
  EXPECT_TRUE(std::holds_alternative<HelpCommand>(parse({"--help"}, environment({}))));
}

class MakeStaffTest : public ::testing::Test {
protected:
  // The directory is created up front, and the destructor removes it along with everything the
  // server or make_staff wrote into it.
  MakeStaffTest() { std::filesystem::create_directories(dir); }
  ~MakeStaffTest() override { std::filesystem::remove_all(dir); }

  // The name includes the process id, so test processes running at the same time get different
  // directories.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("tevra-make-staff-" + std::to_string(::getpid()));
};

TEST_F(MakeStaffTest, GrantsEveryCapabilityToTheNamedAccountOnly) {
  std::string staff_id;
  std::string customer_token;
  std::string staff_token;
  {
    // The server lives in this inner scope, so it is destroyed before the fixture's destructor
    // deletes the directory holding its database.
    test_support::TestServer server({.database_path = database_path(dir).string()});
    auto staff = server.sign_up("Equipe");
    auto customer = server.sign_up("Cliente");
    staff_id = staff.user_id;
    staff_token = staff.token;
    customer_token = customer.token;

    std::ostringstream out, err;
    // The email is upper-cased to show that make_staff finds the account regardless of letter
    // case.
    std::string shouted = staff.email;
    for (char& c : shouted)
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Run beside the live server, as an operator would.
    EXPECT_EQ(make_staff({shouted, dir}, out, err), 0) << err.str();
    // A second run on an account that is already staff still returns 0.
    EXPECT_EQ(make_staff({shouted, dir}, out, err), 0) << "granting twice is harmless";

    auto client = server.client();
    auto staff_access = test_support::json_of(
        client.Get("/api/v1/admin/access", test_support::bearer(staff_token)));
    // The staff account sees every capability in kCapabilities and the other account sees none, so
    // only the named account was changed.
    EXPECT_EQ(staff_access["capabilities"].size(), admin::kCapabilities.size());
    auto customer_access = test_support::json_of(
        client.Get("/api/v1/admin/access", test_support::bearer(customer_token)));
    EXPECT_TRUE(customer_access["capabilities"].empty());
  }
}

TEST_F(MakeStaffTest, FailsForAnUnknownAccountOrAMissingDatabase) {
  std::ostringstream out, err;
  // With no database in the directory, make_staff returns 1 and must not leave a database file
  // behind.
  EXPECT_EQ(make_staff({"ninguem@exemplo.com", dir}, out, err), 1);
  EXPECT_FALSE(std::filesystem::exists(database_path(dir))) << "must not create a database";
  { storage::Database database(database_path(dir).string()); }
  EXPECT_EQ(make_staff({"ninguem@exemplo.com", dir}, out, err), 1);
  // The error output names the email that was not found.
  EXPECT_NE(err.str().find("ninguem@exemplo.com"), std::string::npos);
}

}  // namespace
}  // namespace tevra::app

namespace tevra::app {
namespace {

TEST(SettingsTest, TheAssistantsModelAndLearningEnvironmentAreOffUntilSet) {
  auto plain = serve({}, environment({{"HOME", "/home/ana"}}));
  // With only HOME set, the model endpoint and the learning-environment origin are empty strings.
  EXPECT_EQ(plain.model_endpoint, "");
  EXPECT_EQ(plain.brightspace_origin, "");

  // The environment supplies the endpoint, key and origin, while the --model-name flag overrides
  // the environment's model name.
  auto from_environment =
      serve({"--model-name", "qwen"},
            environment({{"HOME", "/home/ana"},
                         {"TEVRA_SERVER_MODEL_ENDPOINT", "http://127.0.0.1:8080/v1"},
                         {"TEVRA_SERVER_MODEL_NAME", "llama"},
                         {"TEVRA_SERVER_MODEL_API_KEY", "chave"},
                         {"TEVRA_SERVER_BRIGHTSPACE_ORIGIN", "https://ava.exemplo.edu.br"}}));
  EXPECT_EQ(from_environment.model_endpoint, "http://127.0.0.1:8080/v1");
  EXPECT_EQ(from_environment.model_name, "qwen");
  EXPECT_EQ(from_environment.model_api_key, "chave");
  EXPECT_EQ(from_environment.brightspace_origin, "https://ava.exemplo.edu.br");

  // The key has no flag: a command line shows in the process list.
  EXPECT_THROW(serve({"--model-api-key", "chave"}, environment({{"HOME", "/home/ana"}})),
               UsageError);
}

TEST(SettingsTest, TranscriptionIsOffUntilAModelIsNamedAtTheModelEndpoint) {
  auto home = environment({{"HOME", "/home/ana"}});
  // The transcription model may come from the environment or from a flag, but only alongside a
  // model endpoint.
  EXPECT_EQ(serve({}, home).transcription_model, "");
  auto set = serve({"--model-endpoint", "http://127.0.0.1:8080/v1"},
                   environment({{"HOME", "/home/ana"},
                                {"TEVRA_SERVER_TRANSCRIPTION_MODEL", "whisper-1"}}));
  EXPECT_EQ(set.transcription_model, "whisper-1");
  EXPECT_EQ(serve({"--model-endpoint", "http://m/v1", "--transcription-model", "w"}, home)
                .transcription_model,
            "w");
  // A model name with no endpoint to serve it is a mistake, not a silent off.
  EXPECT_THROW(serve({"--transcription-model", "whisper-1"}, home), UsageError);
}

}  // namespace
}  // namespace tevra::app
