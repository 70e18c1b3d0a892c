#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Domain/Animal.h"
#include "vantor/Framework/BaseTable.h"

#include <cstdint>
#include <vector>

// The animals a food bowl calls from, by weight; a bowl names its set by this id.
struct AnimalCallTableUnit : Vantor::Framework::BaseTable {
    std::int32_t id = 0;
    std::vector<Animal::Weight> animals;

    ENGINE_RECORD(AnimalCallTableUnit, id, animals)
};
