/*
 * Creates a pause action; its timing comes entirely from ActionInterval.
 */
#include "engine/action/delay_time.h"

namespace engine {

RefPtr<DelayTime> DelayTime::create(float duration) {
  return RefPtr<DelayTime>(new DelayTime(duration));
}

}  // namespace engine
