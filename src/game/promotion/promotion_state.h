// What the promotion layers keep for the life of the process: the host's
// answers about the start date, the package type and the agreement button,
// and the promotion list. Never persisted. Main thread only.
#pragma once

#include <vector>

#include "game/promotion/m_appmodel.h"

struct PromotionState {
  /// "getOpenday": the first day (YYYYMMDD) the more-games button shows;
  /// negative while not known.
  int openDay = -1;
  /// Today's local date as YYYYMMDD, set before every use.
  int today = 20800000;
  /// "getPkgType": picks the button and agreement pictures; negative while
  /// not known.
  int pkgType = -1;
  /// "IsShowCommAgent": 1 shows the agreement button.
  int showAgent = -1;
  /// Filled by the first usable server answer, then reused by every hall.
  std::vector<MAppmodel> apps;
};

PromotionState& promotionState();

/// Forgets everything, as a new process would (the game's shutdown before
/// a next boot in the same process: the test harness).
void resetPromotionState();
