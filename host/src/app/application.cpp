/*
 * Sets up one run of the host and runs the GTK main loop. It reads the runtime settings and the
 * automation switch, initialises GTK, then builds a Host. Host's members are the services, the
 * command table, the dispatcher and the window manager. Its constructor registers the commands and
 * opens the main window. The loop runs until something calls gtk_main_quit: the last window
 * closing or a restart request. Any exception during start-up is printed to stderr and turned into
 * a failure exit status.
 */
#include "app/application.hpp"

#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/automation.hpp"
#include "app/focus_windows.hpp"
#include "app/main_window.hpp"
#include "app/nvidia_dmabuf_workaround.hpp"
#include "app/window_drag.hpp"
#include "app/window_manager.hpp"
#include "core/assets/asset_responder.hpp"
#include "core/assets/bundled_assets.hpp"
#include "core/bridge/dispatcher.hpp"
#include "core/commands/focus_widget_commands.hpp"
#include "core/commands/notification_commands.hpp"
#include "core/commands/open_url_command.hpp"
#include "core/commands/permission_sets.hpp"
#include "core/commands/restart_command.hpp"
#include "core/commands/schedule_focus_command.hpp"
#include "core/commands/session_commands.hpp"
#include "core/commands/start_dragging_command.hpp"
#include "core/commands/update_commands.hpp"
#include "core/config/runtime_settings.hpp"
#include "core/crypto/digest.hpp"
#include "core/focus/alert_thread.hpp"
#include "core/policy/app_policy.hpp"
#include "core/state/focus_alert.hpp"
#include "core/update/builtin_update_settings.hpp"
#include "core/windows/window_labels.hpp"
#include "platform/freedesktop_notifications.hpp"
#include "platform/glib_blocking_pool.hpp"
#include "platform/libsecret_store.hpp"
#include "platform/update_https_client.hpp"
#include "platform/update_installers.hpp"
#include "platform/uri_launcher.hpp"
#include "tevra_deployment.hpp"
#include "web/web_environment.hpp"

namespace tevra {
namespace {

constexpr const char* kStartFailure = "Could not start tevra";

// Arguments after the program name must equal the switch exactly, so "--automation=1" or
// "--Automation" does not count.
bool has_switch(int argc, char** argv, std::string_view name) {
  for (int i = 1; i < argc; ++i) {
    if (argv[i] == name) return true;
  }
  return false;
}

// Everything that lives for one run of the event loop, in start-up order.
class Host {
 public:
  // Members are built in the order they are declared, not the order of this list. Each constructor
  // may take references only to members declared above it: policy_ before responder_,
  // blocking_pool_ and update_client_ before updater_, commands_ and permissions_ before
  // dispatcher_. Reordering the declarations would hand out references to objects not yet built.
  Host(const RuntimeSettings& settings, bool automation, ProcessRestart& restart)
      : focus_alert_(std::make_shared<FocusAlert>()),
        notifications_(std::make_shared<FreedesktopNotifications>()),
        policy_(app_content_policy(settings, bundled_assets().inline_script_hashes)),
        responder_(bundled_assets().table, policy_, random_nonce),
        web_(responder_, settings, automation),
        update_installer_(installer_for(restart.executable(), blocking_pool_)),
        updater_(builtin_updater_settings(), update_client_, blocking_pool_, *update_installer_,
                 std::chrono::steady_clock::now),
        dispatcher_(commands_, permissions_),
        windows_(web_, dispatcher_, settings.api_origin, automation, gtk_main_quit),
        focus_windows_(windows_) {
    // The command table is filled before build_main, so it is complete before the first page can
    // reach the dispatcher.
    register_shell_services();
    register_host_commands(restart);
    // Throws when the main window cannot be created; the exception leaves this constructor and
    // run_application reports it.
    build_main(windows_);
    if (automation) {
      // Built last, after the main window exists. The callback captures this, and automation_ is
      // destroyed before the other members.
      automation_.emplace(web_.context(), [this] { return main_view_for_automation(); });
    }
  }

 private:
  // Shell services, in order: the link opener, notifications, window
  // dragging, the updater.
  void register_shell_services() {
    register_open_url_command(commands_, launch_default_application);
    register_notification_commands(commands_, notifications_, blocking_pool_);
    // False when no window has that label or when no pointer button is held.
    register_start_dragging_command(commands_, [this](std::string_view label) {
      AppWindow* window = windows_.find(label);
      return window && begin_pointer_move_drag(window->window());
    });
    register_update_commands(commands_, updater_);
  }

  void register_host_commands(ProcessRestart& restart) {
    register_session_commands(commands_, [] { return std::make_unique<LibsecretStore>(); }, blocking_pool_);
    // The restart object lives in main() and outlives Host, so capturing it by reference holds.
    // request stops the loop only when the executable can be run.
    register_restart_command(commands_, [&restart] { return restart.request(gtk_main_quit); });
    register_schedule_focus_command(commands_, {focus_alert_, notifications_, system_now_ms, start_alert_thread});
    register_focus_widget_commands(commands_, focus_windows_);
  }

  // Returns the existing main view, or opens the main window again if it was closed. A failure is
  // logged and gives null, so no exception escapes into the WebKit signal handler.
  WebKitWebView* main_view_for_automation() {
    if (auto* main = windows_.find(kMainWindow)) return main->view();
    try {
      return build_main(windows_).view();
    } catch (const std::exception& error) {
      g_warning("Could not create the main window for automation: %s", error.what());
      return nullptr;
    }
  }

  // Shared by the commands that schedule focus alerts and by the alert
  // threads, which may outlive this object; created before any window.
  std::shared_ptr<FocusAlert> focus_alert_;
  std::shared_ptr<NotificationService> notifications_;
  ContentPolicy policy_;
  AssetResponder responder_;
  WebEnvironment web_;
  GlibBlockingPool blocking_pool_;
  SoupHttpsClient update_client_;
  std::unique_ptr<PackageInstaller> update_installer_;
  Updater updater_;
  CommandTable commands_;
  PermissionPolicy permissions_{app_permission_sets()};
  Dispatcher dispatcher_;
  // windows_ was given gtk_main_quit, so closing the last window ends gtk_main.
  WindowManager windows_;
  FocusWindows focus_windows_;
  std::optional<AutomationSupport> automation_;
};

}  // namespace

int run_application(int argc, char** argv, ProcessRestart& restart) {
  try {
    // Settings come from the environment before GTK starts.
    auto settings = resolve_runtime_settings(std::getenv);
    const bool automation = has_switch(argc, argv, kAutomationSwitch);

    g_set_prgname(std::string(deployment::kAppId).c_str());
    g_set_application_name(std::string(deployment::kProductName).c_str());
    // gtk_init_check returns false instead of exiting when there is no display; the failure
    // becomes an exception so it is reported like any other.
    if (!gtk_init_check(&argc, &argv)) throw std::runtime_error("cannot open the display");
    // Must run after GTK is initialised, because it asks GDK for the display type, and before Host
    // creates any web view.
    apply_nvidia_dmabuf_workaround();

    // Host is destroyed when this block ends, after gtk_main returns, so all windows are torn down
    // before main() checks for a restart.
    Host host(settings, automation, restart);
    gtk_main();
    return EXIT_SUCCESS;
  } catch (const std::exception& error) {
    // For example, "tevra: cannot open the display" followed by "Could not start tevra" on the
    // next line.
    std::fprintf(stderr, "tevra: %s\n%s\n", error.what(), kStartFailure);
    return EXIT_FAILURE;
  }
}

}  // namespace tevra
