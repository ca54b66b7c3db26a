/*
 * forwardLine() is registered as a log sink; for each line it replaces the aliased path, makes the
 * text JSON-safe and passes the event to traceEvent(). installMutex guards the sink handle and
 * aliasMutex the alias pair, and removal takes them in that order. The alias lock is already
 * released when the event is sent.
 */
#include "engine/base/log_trace.h"

#include <cstddef>
#include <mutex>
#include <string>
#include <utility>

#include "engine/base/json_safe.h"
#include "engine/base/log.h"
#include "engine/base/trace.h"

namespace engine {
namespace {

std::mutex installMutex;
int sinkHandle = 0;  // 0: not installed
std::mutex aliasMutex;
std::string aliasedPath;
std::string pathAlias;

std::string withAlias(std::string_view line) {
  std::string text(line);
  std::lock_guard lock(aliasMutex);
  // An empty path would match at every position, and the loop below would not end.
  if (aliasedPath.empty()) return text;
  // The search resumes after the inserted alias, so an alias that contains the path (/a written as
  // /a/b) is not replaced again.
  for (std::size_t at = text.find(aliasedPath); at != std::string::npos;
       at = text.find(aliasedPath, at + pathAlias.size())) {
    text.replace(at, aliasedPath.size(), pathAlias);
  }
  return text;
}

void forwardLine(std::string_view tag, std::string_view line) {
  if (!traceEnabled()) return;
  nlohmann::json event = {{"ev", "log"}, {"text", toJsonSafe(withAlias(line))}};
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
  setLogTracePathAlias("", "");
}

void setLogTracePathAlias(std::string path, std::string alias) {
  std::lock_guard lock(aliasMutex);
  aliasedPath = std::move(path);
  pathAlias = std::move(alias);
}

}  // namespace engine
