// The host file: which host methods a front end without the real host
// application pretends to have, and what its int methods answer.
//
//   {"missing": ["info", "showApp"],
//    "answers": {"getOpenday": 20261224, "getPkgType": 1, "IsShowCommAgent": 1}}
//
// Both members are optional. Every known host method that is not listed in
// "missing" exists; an int method not listed in "answers" gives its default
// (getOpenday 0, getPkgType 0, IsShowCommAgent 1). The desktop game and the
// headless runner read it with --host FILE.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "game/core/host_calls.h"

namespace app {

/// One static method of the host application, as the game looks it up.
struct HostMethodInfo {
  const char* classPath;
  const char* name;
  const char* signature;
  bool returnsInt;
  int defaultAnswer;  // what the method answers when the host file says nothing
};

/// The game's own description of a method, so that the fakes are registered
/// under exactly the names the game looks up. The default answer is the one
/// the game falls back to when the method is missing.
constexpr HostMethodInfo describeHostMethod(const ::HostMethod& method) {
  return {method.classPath, method.name, method.signature,
          std::string_view(method.signature).ends_with(")I"), method.fallback};
}

/// Every host method the game may call.
inline constexpr std::array<HostMethodInfo, 10> kHostMethods{{
    describeHostMethod(kHostInfo),
    describeHostMethod(kHostBackButtonClicked),
    describeHostMethod(kHostShowOrHideAd),
    describeHostMethod(kHostShowApp),
    describeHostMethod(kHostDisableExitDialog),
    describeHostMethod(kHostGetOpenday),
    describeHostMethod(kHostGetPkgType),
    describeHostMethod(kHostIsShowCommAgent),
    describeHostMethod(kHostShowPrivcyDlg),
    describeHostMethod(kHostShowCommAgent),
}};

/// The known method of that name, or nullptr.
const HostMethodInfo* findHostMethod(std::string_view name);

class HostFile {
 public:
  /// Every method present, default answers (what a front end uses without --host).
  HostFile() = default;
  /// Every method missing (--no-host).
  static HostFile noHost();

  /// Parses the JSON text. On failure returns nothing and sets `error` to a
  /// message naming the problem (bad JSON, an unknown method name, an answer
  /// that is not an integer or belongs to a method that returns nothing).
  static std::optional<HostFile> parse(std::string_view text, std::string* error);
  /// Reads and parses a file; the error names the file. A folder, a file
  /// that cannot be read and one larger than 1 MiB are refused.
  static std::optional<HostFile> load(const std::string& path, std::string* error);

  bool isMissing(std::string_view name) const;
  /// The answer of an int method: the file's, else the method's default.
  int answer(std::string_view name) const;

  void setMissing(const std::string& name, bool missing);
  void setAnswer(const std::string& name, int value);

 private:
  std::set<std::string, std::less<>> missing_;
  std::map<std::string, int, std::less<>> answers_;
};

}  // namespace app
