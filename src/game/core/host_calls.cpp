#include "game/core/host_calls.h"

#include "engine/base/log.h"

std::optional<engine::HostBridge::Method> findHostMethod(const HostMethod& method) {
  auto found = engine::HostBridge::shared().find(method.classPath, method.name, method.signature);
  if (!found && method.missingLine) engine::log("%s", method.missingLine);
  return found;
}

bool callHostVoid(const HostMethod& method, const std::vector<engine::HostValue>& args) {
  const auto found = findHostMethod(method);
  if (!found) return false;
  found->callVoid(args);
  return true;
}

int callHostInt(const HostMethod& method, const std::vector<engine::HostValue>& args) {
  const auto found = findHostMethod(method);
  if (!found) return method.fallback;
  return found->callInt(args);
}
