/*
 * Registers the notification shell commands and runs their service calls on a BlockingPool. Each
 * command splits into a work function and a completion function that share a heap flag; the
 * completion turns that flag and whether the work completed into the page's answer.
 */
#include "core/commands/notification_commands.hpp"

#include <string>

namespace tevra {
namespace {

// A desktop app needs no per-site grant: notifications are allowed exactly
// when the desktop's notification service answers, so there is never a
// question to ask the user ("default") and `ask` changes nothing.
void notification_permission(const Reply& reply, const std::shared_ptr<NotificationService>& service,
                             BlockingPool& pool) {
  // Shared so that the work function can write it and the completion function can read it
  // afterwards, possibly on another thread.
  auto reachable = std::make_shared<bool>(false);
  pool.run([service, reachable] { *reachable = service->reachable(); },
           [reply, reachable](bool completed) {
             // Answers "denied" both when the service is unreachable and when the work did not
             // complete.
             reply.resolve(std::string(completed && *reachable ? kPermissionGranted : kPermissionDenied));
           });
}

void notify(const CommandCall& call, const Reply& reply, const std::shared_ptr<NotificationService>& service,
            BlockingPool& pool) {
  // Both arguments are already checked as strings; they are copied into the Notification, which is
  // then moved into the work function.
  Notification notification{call.args.at("title").get<std::string>(), call.args.at("body").get<std::string>()};
  auto sent = std::make_shared<bool>(false);
  pool.run([service, sent, notification = std::move(notification)] { *sent = service->send(notification); },
           [reply, sent](bool completed) {
             // The call fails with one fixed text whether the service refused the notification or
             // the work did not complete.
             if (completed && *sent) return reply.resolve(nullptr);
             reply.reject(std::string(kCouldNotNotify));
           });
}

}  // namespace

void register_notification_commands(CommandTable& table, std::shared_ptr<NotificationService> service,
                                    BlockingPool& pool) {
  // The "notification" service prefixes the permission names, e.g. "notification:allow-notify".
  table.add({std::string(kNotificationPermission),
             std::string(kNotificationService),
             {{.name = "ask", .type = ArgumentType::Boolean, .optional = true}},
             [service, &pool](const CommandCall&, Reply reply) { notification_permission(reply, service, pool); }});
  table.add({std::string(kNotify),
             std::string(kNotificationService),
             {{"title", ArgumentType::String}, {"body", ArgumentType::String}},
             [service, &pool](const CommandCall& call, Reply reply) { notify(call, reply, service, pool); }});
}

}  // namespace tevra
