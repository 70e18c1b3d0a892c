/*
 * Picks a point among an area's authored gates, either by gate type and index or by distance; the
 * bool of each result tells a found point from the (0, 0) filler.
 */
#include "game/scenes/world/area/GateContainer.h"

#include "engine/random/Random.h"

std::pair<bool, engine::Vector2> GateContainer::GetPosition(GateType gateType, bool isRandomly, int index) const {
    // An unset exit or entrance falls through to the portals.
    if (gateType == GateType::Exit && trExit)
        return {true, *trExit};
    if (gateType == GateType::Entrance && trEntrance)
        return {true, *trEntrance};
    const int count = static_cast<int>(trPortals.size());
    // The index is checked even for a random draw: with 3 portals, index 5 finds none.
    if (index >= 0 && index < count) {
        if (isRandomly)
            index = engine::Random::Range(0, count);
        return {true, trPortals[static_cast<size_t>(index)]};
    }
    return {false, engine::Vector2{}};
}

std::pair<bool, engine::Vector2> GateContainer::GetClosestPortalPosition(float x, float y) const {
    const engine::Vector2 from{x, y};
    bool found = false;
    engine::Vector2 best{};
    float bestDistance = 0.0f;
    for (const engine::Vector2& portal : trPortals) {
        const float distance = (portal - from).SqrMagnitude();
        // The first portal is taken whatever its distance, so the initial 0 is never compared.
        if (!found || distance < bestDistance) {
            found = true;
            best = portal;
            bestDistance = distance;
        }
    }
    return {found, best};
}
