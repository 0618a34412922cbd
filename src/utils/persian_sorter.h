#pragma once

// Persian alphabetical order for the pages, view-models and exporters. The
// sorter itself lives with the models so that the repositories, which sit
// below this layer, use the very same one.
#include "models/support/persian_sorter.h"
