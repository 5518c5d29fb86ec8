/*
 * Registers the three updater commands and adapts them to the Updater. Arguments are checked or
 * normalised here, the Updater does the work, and its asynchronous outcomes become a handle
 * object, null or an error message. update_check yields an rid that the other two commands take
 * back to name the same update.
 */
#include "core/commands/update_commands.hpp"

#include <string>

namespace tevra {
namespace {

// Absent manifest fields become JSON null rather than an empty string.
Json optional_text(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

Json handle_json(const OpenedUpdate& update, const SemanticVersion& current) {
  return {{"rid", update.rid},
          {"version", update.manifest.version.to_string()},
          {"currentVersion", current.to_string()},
          {"date", optional_text(update.manifest.pub_date)},
          {"body", optional_text(update.manifest.notes)},
          {"raw", update.manifest.raw}};
}

// A whole number of milliseconds in (0, kLongestUpdateCheckMs].
std::optional<std::chrono::milliseconds> check_timeout(const Json& value) {
  // An unsigned value above the limit is refused here, before it is read as a signed number.
  if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(kLongestUpdateCheckMs)) {
    return std::nullopt;
  }
  const auto ms = value.get<std::int64_t>();
  // Zero and negatives are refused, so the accepted range is 1 to 300000; for example 300001
  // fails.
  if (ms <= 0 || ms > kLongestUpdateCheckMs) return std::nullopt;
  return std::chrono::milliseconds(ms);
}

// Handles are positive; anything else names no update.
std::uint64_t handle_of(const Json& value) {
  // Unsigned values pass through unchanged; signed ones pass only when positive.
  if (value.is_number_unsigned()) return value.get<std::uint64_t>();
  const auto number = value.get<std::int64_t>();
  return number > 0 ? static_cast<std::uint64_t>(number) : 0;
}

void update_check(const CommandCall& call, const Reply& reply, Updater& updater) {
  auto timeout = check_timeout(call.args.at("timeout_ms"));
  if (!timeout) return reply.reject(std::string(kInvalidTimeout));
  // updater is captured by reference, so it must still exist when the check finishes; the current
  // version is read at that moment.
  updater.check(*timeout, [reply, &updater](UpdaterCheckOutcome outcome) {
    if (auto* update = std::get_if<OpenedUpdate>(&outcome)) {
      return reply.resolve(handle_json(*update, updater.current_version()));
    }
    if (auto* failure = std::get_if<UpdateCheckFailure>(&outcome)) return reply.reject(failure->message);
    // When the outcome is neither an update nor a failure, no update is available, and the answer
    // is null.
    reply.resolve(nullptr);
  });
}

void update_download_and_install(const CommandCall& call, const Reply& reply, Updater& updater) {
  updater.download_and_install(handle_of(call.args.at("rid")), [reply](std::optional<std::string> error) {
    if (error) return reply.reject(std::move(*error));
    reply.resolve(nullptr);
  });
}

void update_close(const CommandCall& call, const Reply& reply, Updater& updater) {
  // A false from close becomes the unknown-update error.
  if (!updater.close(handle_of(call.args.at("rid")))) return reply.reject(std::string(kUnknownUpdate));
  reply.resolve(nullptr);
}

}  // namespace

void register_update_commands(CommandTable& table, Updater& updater) {
  auto bind = [&updater](auto command) {
    return [&updater, command](const CommandCall& call, Reply reply) { command(call, reply, updater); };
  };
  table.add({std::string(kUpdateCheck),
             std::string(kUpdaterService),
             {{"timeout_ms", ArgumentType::Integer}},
             bind(update_check)});
  table.add({std::string(kUpdateDownloadAndInstall),
             std::string(kUpdaterService),
             {{"rid", ArgumentType::Integer}},
             bind(update_download_and_install)});
  table.add({std::string(kUpdateClose), std::string(kUpdaterService), {{"rid", ArgumentType::Integer}},
             bind(update_close)});
}

}  // namespace tevra
