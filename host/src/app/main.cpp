/*
 * Reaps the previous run's children, runs the app, then executes itself again when a restart was
 * requested.
 */
#include "app/application.hpp"
#include "app/process_restart.hpp"

int main(int argc, char** argv) {
  tevra::ProcessRestart::reap_previous_image_children();
  tevra::ProcessRestart restart(argc, argv);
  int status = tevra::run_application(argc, argv, restart);
  if (restart.requested()) {
    restart.exec();
    return 1;
  }
  return status;
}
