#pragma once

// The mode table lives with the progression rules, which read it too; the modes and the screens
// include it from here.
#include "progress/mode_table.h"
