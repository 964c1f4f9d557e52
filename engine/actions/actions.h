#pragma once

// Every action and easing in one include, for game code that builds action chains.
#include "engine/actions/action.h"
#include "engine/actions/action_manager.h"
#include "engine/actions/color_actions.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/move_actions.h"
#include "engine/actions/progress_to.h"
#include "engine/actions/rotate_actions.h"
#include "engine/actions/scale_actions.h"
