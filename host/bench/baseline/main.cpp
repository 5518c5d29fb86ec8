// A bare WebKitGTK window showing one static page from a custom scheme: the
// yardstick for tevra's start-up time and memory. It takes the automation
// switch so that the benchmark starts and reads both programs the same way,
// and the rendering setting that tevra uses, so that the comparison measures
// the application rather than a renderer choice.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string_view>

namespace {

constexpr char kScheme[] = "baseline";
constexpr char kPageUri[] = "baseline://localhost/";
constexpr std::string_view kPage =
    "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\">"
    "<title>baseline</title></head><body><h1>Baseline</h1>"
    "<p>One static page from a custom scheme.</p></body></html>";
constexpr int kWidth = 1280;
constexpr int kHeight = 860;

void serve_page(WebKitURISchemeRequest* request, gpointer) {
  GInputStream* stream = g_memory_input_stream_new_from_data(kPage.data(), kPage.size(), nullptr);
  webkit_uri_scheme_request_finish(request, stream, kPage.size(), "text/html");
  g_object_unref(stream);
}

WebKitWebView* hand_over_view(WebKitAutomationSession*, gpointer view) {
  return WEBKIT_WEB_VIEW(view);
}

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer view) {
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, "tevra-bench-baseline");
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(hand_over_view), view);
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  const gboolean automation = argc > 1 && std::string_view(argv[1]) == "--automation";

  WebKitWebContext* context = webkit_web_context_get_default();
  webkit_web_context_register_uri_scheme(context, kScheme, serve_page, nullptr, nullptr);
  webkit_web_context_set_automation_allowed(context, automation);

  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                            "is-controlled-by-automation", automation, nullptr));
  webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(view),
                                                   WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  g_signal_connect(context, "automation-started", G_CALLBACK(on_automation_started), view);

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), kWidth, kHeight);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  g_signal_connect_swapped(view, "close", G_CALLBACK(gtk_widget_destroy), window);

  webkit_web_view_load_uri(view, kPageUri);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
