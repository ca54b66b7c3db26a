/*
 * Hands the duration on to Action, whose constructor does the clamping.
 */
#include "engine/action/action_interval.h"

namespace engine {

ActionInterval::ActionInterval(float duration) : Action(duration) {}

}  // namespace engine
