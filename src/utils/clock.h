#pragma once

// The clock now lives with the lowest layer, so that the repositories stamp
// rows from it too; this name still leads to it.
#include "config/clock.h"
