#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

// Shows or hides a notification mark, if the panel has one.
inline void SetMark(const engine::Handle<engine::GameObject>& mark, bool on) {
    if (engine::GameObject* object = mark.Get())
        object->SetActive(on);
}
