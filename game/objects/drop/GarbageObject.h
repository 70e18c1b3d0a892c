#pragma once

#include "game/objects/drop/DropItemObject.h"

#include <string_view>

// Garbage lying on the field. Picked up (by a tap or by the cleaning staff) it turns into a payment of its own item
// on the same spot, which is then collected like any other.
class GarbageObject : public DropItemObject {
public:
    static constexpr std::string_view TypeName = "GarbageObject";
    // The effect set played where new garbage is laid during play.
    static constexpr std::string_view FXSET_SPAWN = "FxSpawn";

    void Initialize(DropItem::Kind kind, Managed::Item item) override;
    void SetDroped(int storageDataID, engine::Vector2 position, bool isInitialized) override;
    void Release(bool isSteal) override;
};
