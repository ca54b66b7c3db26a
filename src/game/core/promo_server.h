// Base address of the promotion server: the build's TINDROVEL_PROMO_SERVER,
// unless a front end chose another before the first scene (the headless
// runner's --promo-server). The promotion list is fetched from here.
#pragma once

#include <string>
#include <utility>

#include "game/core/build_config.h"

/// One slot for the whole process: the function-local static of an inline
/// function is shared by the game library and the program that loads it.
inline std::string& promoServerSlot() {
  static std::string address = TINDROVEL_PROMO_SERVER;
  return address;
}

/// The address to fetch the promotion list from. Main thread.
inline const std::string& promoServerAddress() {
  return promoServerSlot();
}

/// Replaces the address; main thread, before the first scene is built.
inline void setPromoServerAddress(std::string address) {
  promoServerSlot() = std::move(address);
}
