#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tevra {

// Starts the app again with the same arguments once the current run has
// shut down cleanly (windows closed, web processes gone, so local storage
// is written out).
class ProcessRestart {
 public:
  // Remembers the executable's path now, before an update can replace the
  // file: after an update the path names the new version, whereas
  // /proc/self/exe would keep naming the old, deleted one.
  ProcessRestart(int argc, char** argv);

  // Marks the restart and stops the event loop through `stop_loop`; false
  // (and nothing stopped) when the executable cannot be started.
  bool request(const std::function<void()>& stop_loop);
  bool requested() const { return requested_; }

  // The executable that a restart starts: the file an update replaces.
  const std::string& executable() const { return executable_; }

  // Replaces this process with the new start; returns only on failure.
  void exec() const;

  // Called first thing in main(), before anything starts a child process: a
  // process that starts with children was restarted, and those children
  // are the previous run's web processes. Waits (bounded) and reaps them.
  static void reap_previous_image_children();

 private:
  std::string executable_;
  std::vector<std::string> arguments_;
  bool requested_ = false;
};

}  // namespace tevra
