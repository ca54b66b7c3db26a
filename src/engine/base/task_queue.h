// A thread-safe queue of tasks for the main thread. Any thread may post; the
// director runs everything posted at the start of the next frame, in order.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class TaskQueue {
 public:
  using Task = std::function<void()>;

  /// Safe from any thread.
  void post(Task task);
  /// Runs the tasks posted so far, in order, on the calling (main) thread.
  /// Tasks posted while it runs wait for the next call. Returns how many ran.
  size_t runPending();
  /// Drops every waiting task without running it (at shutdown).
  void clear();
  size_t size() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Task> tasks_;
};

}  // namespace engine
