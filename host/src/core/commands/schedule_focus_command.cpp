#include "core/commands/schedule_focus_command.hpp"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "core/focus/focus_session.hpp"
#include "core/windows/window_labels.hpp"

namespace tevra {
namespace {

// How long to wait for `deadline`, when it lies after `now` and no more
// than 24 hours ahead.
std::optional<std::chrono::milliseconds> delay_until(const Json& deadline, std::int64_t now) {
  // A whole number beyond the signed range is far past any valid deadline.
  if (deadline.is_number_unsigned() && deadline.get<std::uint64_t>() > std::numeric_limits<std::int64_t>::max()) {
    return std::nullopt;
  }
  const auto at = deadline.get<std::int64_t>();
  if (at <= now || at - now > kLongestAlertDelayMs) return std::nullopt;
  return std::chrono::milliseconds(at - now);
}

void schedule_focus(const CommandCall& call, const Reply& reply, const FocusAlertSetup& setup) {
  if (call.window_label != kMainWindow) return reply.reject(std::string(kDenied));
  // The new generation alone cancels whatever alert is pending.
  const auto generation = setup.alert->advance();
  const auto& deadline = call.args.at("deadline");
  if (deadline.is_null()) return reply.resolve(nullptr);

  auto delay = delay_until(deadline, setup.now_ms());
  if (!delay) return reply.reject(std::string(kInvalidDeadline));
  auto wake = [alert = setup.alert, notifications = setup.notifications, generation] {
    if (alert->current() != generation) return;
    try {
      notifications->send(focus_alert_notification());
    } catch (...) {
      // A failed alert is ignored; an exception leaving the thread would end the process.
    }
  };
  if (!setup.start_thread(*delay, std::move(wake))) return reply.reject(std::string(kCouldNotScheduleAlert));
  reply.resolve(nullptr);
}

}  // namespace

Notification focus_alert_notification() {
  return {std::string(kFocusSessionTitle), std::string(kFocusAlertBody)};
}

std::int64_t system_now_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void register_schedule_focus_command(CommandTable& table, FocusAlertSetup setup) {
  table.add({std::string(kScheduleFocus),
             {},
             {{.name = "deadline", .type = ArgumentType::Integer, .nullable = true}},
             [setup = std::move(setup)](const CommandCall& call, Reply reply) { schedule_focus(call, reply, setup); }});
}

}  // namespace tevra
