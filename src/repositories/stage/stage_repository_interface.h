/*
 * Fixes the generic repository to Stage without adding operations.
 */
#pragma once

#include "models/stage.h"
#include "repositories/base_repository.h"

namespace tavirel {

class StageRepositoryInterface : public BaseRepository<Stage> {};

}  // namespace tavirel
