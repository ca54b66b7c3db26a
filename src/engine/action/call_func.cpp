#include "engine/action/call_func.h"

namespace engine {

RefPtr<CallFunc> CallFunc::create(std::function<void()> fn) {
  return RefPtr<CallFunc>(new CallFunc(std::move(fn)));
}

void CallFunc::update(float) {
  // The manager holds this action for the whole step, so fn_ outlives the call
  // even when the function stops every action of its node.
  if (fn_) fn_();
}

}  // namespace engine
