#pragma once

#include "engine/core/ObjectRegistry.h"
#include "game/tables/TableContainer.h"

// The one table container of the persistent scene, which the application data manager also hands out; the storages
// find it in the scene themselves.
inline const TableContainer* SceneTables() { return engine::FindObjectOfType<TableContainer>(); }
