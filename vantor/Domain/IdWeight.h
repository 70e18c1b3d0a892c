#pragma once

#include "engine/json/JsonRecord.h"

// The relative chance of one table row, by its id. Visitors, fishing, deliveries and animals each name it as their
// own `Weight`; the record is the same.
struct IdWeight {
    int id = 0;
    int weight = 0;

    IdWeight() = default;
    IdWeight(int id, int weight) : id(id), weight(weight) {}

    bool operator==(const IdWeight&) const = default;
    ENGINE_RECORD(IdWeight, id, weight)
};
