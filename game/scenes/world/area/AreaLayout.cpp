/*
 * Derives an area's world bounds from its object's position and authored size in Awake, so
 * Contains, Horizontal and Vertical describe the area only after that call.
 */
#include "game/scenes/world/area/AreaLayout.h"

#include "engine/core/GameObject.h"

std::vector<Managed::AreaCode> AreaLayout::LinkedAreaCode::GetLinkedAreas() const {
    std::vector<Managed::AreaCode> linked;
    for (Managed::AreaCode code : {left, right, up, down})
        if (code != Managed::AreaCode::None)
            linked.push_back(code);
    return linked;
}

void AreaLayout::Awake() {
    const engine::Vector3 p = transform().Position();
    // A size of 10 by 20 at (30, 0) gives 25 to 35 across.
    _horizontal = {p.x - size.x * 0.5f, p.x + size.x * 0.5f};
    _vertical = {p.y - size.y * 0.5f, p.y + size.y * 0.5f};
}

engine::Vector2 AreaLayout::Center() const {
    const engine::Vector3 p = transform().Position();
    return {p.x, p.y};
}
