#include "engine/base/log_trace.h"

#include <mutex>
#include <string>

#include "engine/base/json_safe.h"
#include "engine/base/log.h"
#include "engine/base/trace.h"

namespace engine {
namespace {

std::mutex installMutex;
int sinkHandle = 0;  // 0: not installed

void forwardLine(std::string_view tag, std::string_view line) {
  if (!traceEnabled()) return;
  nlohmann::json event = {{"ev", "log"}, {"text", toJsonSafe(line)}};
  if (!tag.empty()) event["tag"] = toJsonSafe(tag);
  traceEvent(std::move(event));
}

}  // namespace

void installLogTrace() {
  std::lock_guard lock(installMutex);
  if (sinkHandle != 0) return;
  sinkHandle = addLogSink(forwardLine);
}

void removeLogTrace() {
  std::lock_guard lock(installMutex);
  if (sinkHandle == 0) return;
  removeLogSink(sinkHandle);
  sinkHandle = 0;
}

}  // namespace engine
