// Every action in one include.
#pragma once

#include "engine/action/action.h"
#include "engine/action/action_interval.h"
#include "engine/action/action_manager.h"
#include "engine/action/animate.h"
#include "engine/action/animation.h"
#include "engine/action/call_func.h"
#include "engine/action/composites.h"
#include "engine/action/tweens.h"
