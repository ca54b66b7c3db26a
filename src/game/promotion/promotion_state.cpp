/*
 * Holds the single PromotionState behind an accessor, built on first use.
 */
#include "game/promotion/promotion_state.h"

PromotionState& promotionState() {
  static PromotionState state;
  return state;
}

void resetPromotionState() {
  promotionState() = PromotionState{};
}
