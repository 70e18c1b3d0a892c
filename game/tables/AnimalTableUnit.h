#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/ManagedTableUnit.h"
#include "vantor/Conditions/Data.h"
#include "vantor/Managed/Item.h"

#include <cstdint>
#include <string>
#include <vector>

// An animal that food bowls can call once it is unlocked.
struct AnimalTableUnit : ManagedTableUnit {
    // The template object spawned for the animal.
    std::string assetReference;
    Conditions::Data unlockConditions;
    // Seconds it stays at the bowl before what it brings can be collected.
    std::int32_t requiredTime = 0;
    // What collecting it gives, in order.
    std::vector<Managed::Item> incomes;

    ENGINE_RECORD_DERIVED(AnimalTableUnit, ManagedTableUnit, assetReference, unlockConditions, requiredTime, incomes)
};
