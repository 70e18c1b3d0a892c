/*
 * Computes the safe rectangle once in Awake and switches the two zone objects on and off together.
 * Without a safe-zone object the rectangle stays empty and IsSafe accepts no point.
 */
#include "game/scenes/world/area/PositionableZone.h"

#include "engine/core/GameObject.h"

void PositionableZone::Awake() {
    engine::GameObject* safe = goSafeZone.Get();
    if (!safe)
        return;
    const engine::Vector3 p = safe->transform().Position();
    const engine::Vector3 scale = safe->transform().LocalScale();
    // The local scale is read as the size: scale (6, 4) at (1, 2) gives x from -2 to 4 and y from
    // 0 to 4.
    _rect.width = scale.x;
    _rect.height = scale.y;
    _rect.xMin = p.x - _rect.width * 0.5f;
    _rect.yMin = p.y - _rect.height * 0.5f;
}

void PositionableZone::Show() {
    if (engine::GameObject* restricted = goRestrictedZone.Get())
        restricted->SetActive(true);
    if (engine::GameObject* safe = goSafeZone.Get())
        safe->SetActive(true);
}

void PositionableZone::Hide() {
    if (engine::GameObject* restricted = goRestrictedZone.Get())
        restricted->SetActive(false);
    if (engine::GameObject* safe = goSafeZone.Get())
        safe->SetActive(false);
}
