// The instance of an engine service that the engine's owner has made
// current, read by that service's shared() / instance() accessor. The owner
// (engine/runtime/engine.h) sets it when it builds the service and clears it
// before the service goes; any thread may read it (the host's sound-control
// call reaches the audio engine from its own thread).
#pragma once

#include <atomic>

namespace engine {

/// Says on stderr that `accessor` was called with no engine running, and
/// aborts: there is no service to hand out and no sound way to go on.
[[noreturn]] void abortWithoutEngine(const char* accessor);

template <class T>
class CurrentInstance {
 public:
  static T* get() { return instance_.load(std::memory_order_acquire); }
  static void set(T* instance) { instance_.store(instance, std::memory_order_release); }
  static T& require(const char* accessor) {
    T* instance = get();
    if (!instance) abortWithoutEngine(accessor);
    return *instance;
  }

 private:
  static inline std::atomic<T*> instance_{nullptr};
};

}  // namespace engine
