// The host application's static methods that the game calls, with the log
// line and the answer to use when a lookup fails. A call looks the method up
// each time and runs it at once; nothing is retried.
#pragma once

#include <optional>
#include <vector>

#include "engine/host/host_bridge.h"

inline constexpr const char* kHostActivityClass = "com/plendorix/tindrovel/TindroActivity";
inline constexpr const char* kPromotionUtilClass = "com/pp/sdk/WindPPUtil";

struct HostMethod {
  const char* classPath;
  const char* name;
  const char* signature;
  const char* missingLine;  ///< logged when the lookup fails (null: the caller logs)
  int fallback;             ///< answer of an int method whose lookup fails
};

// The host activity.
inline constexpr HostMethod kHostInfo{kHostActivityClass, "info", "(I)V",
                                      "jni-java: payProp method not exist!", 0};
inline constexpr HostMethod kHostBackButtonClicked{kHostActivityClass, "backButtonClicked", "()V",
                                                   nullptr, 0};
// The promotion utility.
inline constexpr HostMethod kHostShowOrHideAd{kPromotionUtilClass, "showOrHideAd", "(I)V",
                                              "jni-java: payProp method not exist!", 0};
inline constexpr HostMethod kHostShowApp{kPromotionUtilClass, "showApp", "(Ljava/lang/String;)V",
                                         "jni-java: showApp method not exist!", 0};
inline constexpr HostMethod kHostDisableExitDialog{kPromotionUtilClass, "disableExitDialog", "(I)V",
                                                   "jni-java: disableExitDialog method not exist!",
                                                   0};
inline constexpr HostMethod kHostGetOpenday{kPromotionUtilClass, "getOpenday", "()I",
                                            "jni-java: getShowTime method not exist!", 0};
inline constexpr HostMethod kHostGetPkgType{kPromotionUtilClass, "getPkgType", "()I",
                                            "jni-java: getPkgType method not exist!", 0};
inline constexpr HostMethod kHostIsShowCommAgent{kPromotionUtilClass, "IsShowCommAgent", "()I",
                                                 "jni-java: IsShowCommAgent method not exist!", 1};
inline constexpr HostMethod kHostShowPrivcyDlg{kPromotionUtilClass, "showPrivcyDlg", "(I)V",
                                               "jni-java: showPrivcyDlg method not exist!", 0};
inline constexpr HostMethod kHostShowCommAgent{kPromotionUtilClass, "showCommAgent", "(I)V",
                                               "jni-java: showCommAgent method not exist!", 0};

/// Looks the method up; on a miss logs its missingLine (when it has one).
std::optional<engine::HostBridge::Method> findHostMethod(const HostMethod& method);
/// Calls a void method; false (after the missing line) when it is not found.
bool callHostVoid(const HostMethod& method, const std::vector<engine::HostValue>& args = {});
/// Calls an int method; its fallback (after the missing line) when not found.
int callHostInt(const HostMethod& method, const std::vector<engine::HostValue>& args = {});
