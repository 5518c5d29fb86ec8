#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace tevra {

using Json = nlohmann::json;

struct CommandError {
  std::string message;
  bool operator==(const CommandError&) const = default;
};

// A command's answer: one JSON value, or an error text for the page.
using CommandResult = std::variant<Json, CommandError>;

// The answer channel of one call. Copies share one channel and the first
// answer wins; if every copy is dropped unanswered the caller gets
// "Command failed", so no page promise is left hanging.
class Reply {
 public:
  using Sink = std::function<void(CommandResult)>;

  explicit Reply(Sink sink);

  void resolve(Json value) const;
  void reject(std::string message) const;
  // For a command that ends the process: the caller gets no answer.
  void abandon() const;

 private:
  struct Channel;
  std::shared_ptr<Channel> channel_;
};

// What a command sees of its call: the calling window and the arguments
// (already checked against the command's argument list).
struct CommandCall {
  std::string window_label;
  Json args;
};

using CommandHandler = std::function<void(const CommandCall&, Reply)>;

enum class ArgumentType { String, Boolean, Integer };

struct ArgumentSpec {
  std::string name;
  ArgumentType type;
  bool nullable = false;  // null is accepted in place of the type
  bool optional = false;  // the argument may be left out
};

// A row of the command table. Host commands have no service; shell commands
// name theirs ("opener"), which prefixes their permission.
struct CommandSpec {
  std::string name;  // lower case with underscores: "read_session"
  std::string service;
  std::vector<ArgumentSpec> arguments;
  CommandHandler handler;
};

}  // namespace tevra
