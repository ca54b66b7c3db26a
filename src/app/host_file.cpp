/*
 * Turns the JSON of a host file into a HostFile and answers lookups on it. load reads the text and
 * hands it to parse, which passes the two known members to readMissing and readAnswers; these
 * check names against kHostMethods and fill the object through its setters. The first problem ends
 * the parse, and its message travels back through the error pointer.
 */
#include "app/host_file.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "app/shown_text.h"
#include "app/text_file.h"

namespace app {
namespace {

// Far more than a list of ten methods needs; keeps /dev/zero out of memory.
constexpr std::size_t kMaxHostFileSize = 1 * kMiB;

// Returns false so that a caller can report and give up in one statement; a null `error` drops the
// message.
bool fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

// On failure the names before the bad one are already set in `out`; parse then discards the whole
// object.
bool readMissing(const nlohmann::json& list, HostFile& out, std::string* error) {
  if (!list.is_array()) return fail(error, "\"missing\" must be an array of method names");
  for (const auto& item : list) {
    if (!item.is_string()) return fail(error, "\"missing\" holds a value that is not a name");
    const auto& name = item.get_ref<const std::string&>();
    if (!findHostMethod(name)) return fail(error, "unknown host method " + quotedToken(name));
    out.setMissing(name, true);
  }
  return true;
}

bool readAnswers(const nlohmann::json& answers, HostFile& out, std::string* error) {
  if (!answers.is_object()) return fail(error, "\"answers\" must be an object");
  for (const auto& [name, value] : answers.items()) {
    const HostMethodInfo* method = findHostMethod(name);
    if (!method) return fail(error, "unknown host method " + quotedToken(name));
    if (!method->returnsInt)
      return fail(error, "host method " + quotedToken(name) + " returns nothing");
    if (!value.is_number_integer()) {
      return fail(error, "the answer of " + quotedToken(name) + " must be an integer");
    }
    // An unsigned value above the signed 64-bit range reads as negative
    // through get<std::int64_t>(), so it is refused by its sign first.
    const bool fits =
        value.is_number_unsigned()
            ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT32_MAX)
            : value.get<std::int64_t>() >= INT32_MIN && value.get<std::int64_t>() <= INT32_MAX;
    if (!fits)
      return fail(error, "the answer of " + quotedToken(name) + " does not fit in 32 bits");
    // The range check above makes this cast lossless: 2147483647 gets here, 2147483648 does not.
    out.setAnswer(name, static_cast<int>(value.get<std::int64_t>()));
  }
  return true;
}

}  // namespace

// The result points into the constant table, so it stays valid for the whole run.
const HostMethodInfo* findHostMethod(std::string_view name) {
  for (const auto& method : kHostMethods) {
    if (name == method.name) return &method;
  }
  return nullptr;
}

HostFile HostFile::noHost() {
  HostFile file;
  for (const auto& method : kHostMethods) file.setMissing(method.name, true);
  return file;
}

std::optional<HostFile> HostFile::parse(std::string_view text, std::string* error) {
  // With exceptions off, bad text comes back as a discarded value instead of a throw.
  const auto root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) {
    fail(error, "not valid JSON");
    return std::nullopt;
  }
  if (!root.is_object()) {
    fail(error, "the host file must hold one JSON object");
    return std::nullopt;
  }
  HostFile file;
  // An empty object skips the loop and gives the same result as HostFile().
  for (const auto& [key, value] : root.items()) {
    bool ok = true;
    if (key == "missing") {
      ok = readMissing(value, file, error);
    } else if (key == "answers") {
      ok = readAnswers(value, file, error);
    } else {
      ok = fail(error,
                "unknown member " + quotedToken(key) + " (expected \"missing\" or \"answers\")");
    }
    if (!ok) return std::nullopt;
  }
  return file;
}

std::optional<HostFile> HostFile::load(const std::string& path, std::string* error) {
  std::string text;
  std::string problem;
  if (!readTextFile(path, kMaxHostFileSize, &text, &problem)) {
    fail(error, "host file " + shownPath(path) + ": " + problem);
    return std::nullopt;
  }
  // The message goes to the local `problem` first, so that the path can be put in front of it.
  auto file = parse(text, &problem);
  if (!file) fail(error, "host file " + shownPath(path) + ": " + problem);
  return file;
}

bool HostFile::isMissing(std::string_view name) const {
  return missing_.contains(name);
}

// Does not look at missing_: after noHost() an int method still gives its default here. An unknown
// name gives 0.
int HostFile::answer(std::string_view name) const {
  if (auto it = answers_.find(name); it != answers_.end()) return it->second;
  const HostMethodInfo* method = findHostMethod(name);
  return method ? method->defaultAnswer : 0;
}

// Takes the name unchecked; readMissing has compared it with kHostMethods before calling.
void HostFile::setMissing(const std::string& name, bool missing) {
  if (missing) {
    missing_.insert(name);
  } else {
    missing_.erase(name);
  }
}

void HostFile::setAnswer(const std::string& name, int value) {
  answers_[name] = value;
}

}  // namespace app
