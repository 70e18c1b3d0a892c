#pragma once

#include "engine/core/ObjectRegistry.h"

namespace engine {

// Defers Awake and OnEnable of every component added while it lives, then runs them in order of addition.
class SpawnBatch {
public:
    SpawnBatch() { ObjectRegistry::BeginBatch(); }
    ~SpawnBatch() { ObjectRegistry::EndBatch(); }
    SpawnBatch(const SpawnBatch&) = delete;
    SpawnBatch& operator=(const SpawnBatch&) = delete;
};

} // namespace engine
