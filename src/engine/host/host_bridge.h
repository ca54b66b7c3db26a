// Bridge to the host application: its static methods, looked up by class
// path, name and signature ("(I)V", "()I", "(Ljava/lang/String;)V", "()V").
// A lookup can fail. The desktop launcher registers its own methods, tests
// register fakes, the runner fills it from a host file. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

/// An argument or result: nothing (void), an int or a string.
using HostValue = std::variant<std::monostate, int, std::string>;
using HostFunction = std::function<HostValue(const std::vector<HostValue>& args)>;

class HostBridge {
 public:
  /// The running engine's instance (aborts when none runs).
  static HostBridge& shared();

  /// Registers (or replaces) a method.
  void registerMethod(const std::string& classPath, const std::string& name,
                      const std::string& signature, HostFunction fn);
  void unregisterAll();

  /// A found method; calling it records the call in the trace.
  class Method {
   public:
    void callVoid(const std::vector<HostValue>& args = {}) const;
    int callInt(const std::vector<HostValue>& args = {}) const;

   private:
    friend class HostBridge;
    std::string classPath_, name_, signature_;
    HostFunction fn_;
  };
  /// Looks a method up; a miss is recorded in the trace as found:false.
  std::optional<Method> find(const std::string& classPath, const std::string& name,
                             const std::string& signature) const;

 private:
  struct Entry {
    std::string classPath, name, signature;
    HostFunction fn;
  };
  std::vector<Entry> methods_;
};

}  // namespace engine
