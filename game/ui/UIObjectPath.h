#pragma once

#include "engine/core/GameObject.h"

#include <string_view>

// Finds an object by its path of names from a root object of the loaded scenes ("PlayCanvas/Main/ItemMenu"),
// active or not. Tutorial steps name the controls they point at this way, and tests click widgets by it.
class UIObjectPath {
public:
    UIObjectPath() = delete;

    static engine::GameObject* Find(std::string_view path);
};
