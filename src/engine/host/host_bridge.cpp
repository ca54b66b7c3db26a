/*
 * Host functions are kept in a list and identified by class path, name and signature together.
 * find() hands out a Method holding its own copy of the entry, and calling that runs the function
 * first and traces it afterwards with its arguments and result. Misses are traced by find()
 * itself, so both outcomes show up as "host" events. Nothing here locks.
 */
#include "engine/host/host_bridge.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/base/current_instance.h"
#include "engine/base/json_safe.h"
#include "engine/base/log.h"
#include "engine/base/trace.h"

namespace engine {
namespace {

nlohmann::json toJson(const HostValue& value) {
  if (const int* number = std::get_if<int>(&value)) return *number;
  if (const std::string* text = std::get_if<std::string>(&value)) return toJsonSafe(*text);
  // A void value becomes JSON null.
  return nullptr;
}

nlohmann::json describe(const std::string& classPath, const std::string& name,
                        const std::string& signature) {
  return {{"ev", "host"},
          {"class", toJsonSafe(classPath)},
          {"method", toJsonSafe(name)},
          {"sig", toJsonSafe(signature)}};
}

void traceCall(const std::string& classPath, const std::string& name, const std::string& signature,
               const std::vector<HostValue>& args, const HostValue& result) {
  // Checked before any JSON is built, so calls cost little when no sink listens.
  if (!traceEnabled()) return;
  nlohmann::json event = describe(classPath, name, signature);
  nlohmann::json traced = nlohmann::json::array();
  for (const HostValue& arg : args) traced.push_back(toJson(arg));
  event["args"] = std::move(traced);
  event["found"] = true;
  event["ret"] = toJson(result);
  // Sent after the function has returned, so events that the function itself records come before
  // the event of its call.
  traceEvent(std::move(event));
}

}  // namespace

HostBridge& HostBridge::shared() {
  return CurrentInstance<HostBridge>::require("HostBridge::shared");
}

void HostBridge::registerMethod(const std::string& classPath, const std::string& name,
                                const std::string& signature, HostFunction fn) {
  for (Entry& entry : methods_) {
    // Signatures are part of the identity, so (I)V and ()V under one name are two methods. A match
    // is replaced in place, which keeps each triple in the list once.
    if (entry.classPath == classPath && entry.name == name && entry.signature == signature) {
      entry.fn = std::move(fn);
      return;
    }
  }
  methods_.push_back({classPath, name, signature, std::move(fn)});
}

void HostBridge::unregisterAll() {
  methods_.clear();
}

std::optional<HostBridge::Method> HostBridge::find(const std::string& classPath,
                                                   const std::string& name,
                                                   const std::string& signature) const {
  const auto it = std::find_if(methods_.begin(), methods_.end(), [&](const Entry& entry) {
    return entry.classPath == classPath && entry.name == name && entry.signature == signature;
  });
  // An entry registered with an empty function counts as a miss, so a Method from here always has
  // something to call.
  if (it == methods_.end() || !it->fn) {
    if (traceEnabled()) {
      nlohmann::json event = describe(classPath, name, signature);
      event["found"] = false;
      traceEvent(std::move(event));
    }
    return std::nullopt;
  }
  Method method;
  method.classPath_ = it->classPath;
  method.name_ = it->name;
  method.signature_ = it->signature;
  // Being a copy, the function stays callable after unregisterAll() or a replacement; a Method
  // found earlier goes on calling the old one.
  method.fn_ = it->fn;
  return method;
}

void HostBridge::Method::callVoid(const std::vector<HostValue>& args) const {
  fn_(args);
  // Whatever the function returned is dropped, and the trace shows null.
  traceCall(classPath_, name_, signature_, args, std::monostate{});
}

int HostBridge::Method::callInt(const std::vector<HostValue>& args) const {
  const HostValue result = fn_(args);
  const int* number = std::get_if<int>(&result);
  if (!number) {
    // A host method that answers no integer where one is expected: 0, as an
    // uninitialised host answer would read.
    log("HostBridge: %s.%s%s answered no integer", classPath_.c_str(), name_.c_str(),
        signature_.c_str());
  }
  const int answer = number ? *number : 0;
  // The trace gets the value the caller sees: a function that answers the string "7" is logged
  // above and traced with ret 0.
  traceCall(classPath_, name_, signature_, args, answer);
  return answer;
}

}  // namespace engine
