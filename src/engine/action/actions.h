// Every action in one include.
#pragma once

#include "engine/action/action.h"
#include "engine/action/action_interval.h"
#include "engine/action/action_manager.h"
#include "engine/action/animate.h"
#include "engine/action/animation.h"
#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/fade_out.h"
#include "engine/action/move_to.h"
#include "engine/action/repeat.h"
#include "engine/action/repeat_forever.h"
#include "engine/action/rotate_to.h"
#include "engine/action/scale_to.h"
#include "engine/action/sequence.h"
#include "engine/action/spawn.h"
