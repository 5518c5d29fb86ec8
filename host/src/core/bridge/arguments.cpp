/*
 * Validates a call's arguments against a command's list in list order and stops at the first
 * problem, so the page sees only one refusal.
 */
#include "core/bridge/arguments.hpp"

namespace tevra {
namespace {

bool has_type(const Json& value, ArgumentType type) {
  switch (type) {
    case ArgumentType::String:
      return value.is_string();
    case ArgumentType::Boolean:
      return value.is_boolean();
    // is_number_integer holds for both signed and unsigned JSON integers, but not for 5.5.
    case ArgumentType::Integer:
      // Pages serialise whole numbers without a fraction, so 5.0 arrives as 5.
      return value.is_number_integer();
  }
  // Reached only for a value outside the enum.
  return false;
}

std::string type_name(ArgumentType type) {
  switch (type) {
    case ArgumentType::String:
      return "a string";
    case ArgumentType::Boolean:
      return "a boolean";
    case ArgumentType::Integer:
      return "an integer";
  }
  return "a value";
}

}  // namespace

std::optional<std::string> check_arguments(const std::vector<ArgumentSpec>& specs, const Json& args) {
  for (const auto& spec : specs) {
    auto member = args.find(spec.name);
    if (member == args.end()) {
      if (spec.optional) continue;
      return "Missing argument \"" + spec.name + "\"";
    }
    // A null for an argument that is not nullable falls through to the type check and fails, since
    // null is none of the three types.
    if (member->is_null() && spec.nullable) continue;
    if (!has_type(*member, spec.type)) {
      // e.g. a nullable string given 3 gives: Invalid argument "x": expected a string or null.
      return "Invalid argument \"" + spec.name + "\": expected " + type_name(spec.type) +
             (spec.nullable ? " or null" : "");
    }
  }
  return std::nullopt;
}

}  // namespace tevra
