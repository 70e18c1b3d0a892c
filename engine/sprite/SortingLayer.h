#pragma once

#include "engine/json/JsonRecord.h"

#include <string>

namespace engine {

// One sorting layer: its name and its id. The id stays with the layer when the order of the layers changes; a
// layer's place in that order is its value (SortingLayers::GetLayerValueFromID).
struct SortingLayer {
    std::string name;
    int id = 0;

    ENGINE_RECORD(SortingLayer, name, id)
};

} // namespace engine
