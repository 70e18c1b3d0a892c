#pragma once

#include "engine/core/Handle.h"

class UIManagedItem;

// One material slot of the factory: the material's icon, name and the amount held against the amount asked, and
// whether the amount held covers it.
struct FactoryMaterialCell {
    engine::Handle<UIManagedItem> item;
    bool isEnough = false;
};
