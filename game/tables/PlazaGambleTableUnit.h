#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Framework/BaseTable.h"
#include "vantor/Managed/Item.h"

#include <cstdint>

// One prize of the plaza gamble and its draw weight.
class PlazaGambleTableUnit : public Vantor::Framework::BaseTable {
public:
    Managed::Item item;
    std::int32_t weight = 0;

    ENGINE_RECORD(PlazaGambleTableUnit, item, weight)
};
