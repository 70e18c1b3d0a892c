#pragma once

#include "game/objects/drop/DropItemObject.h"

#include <string_view>

// Fishing bait lying on the field by the aquarium; picked up, it is gained and vanishes upwards with its text.
class FishingBaitObject : public DropItemObject {
public:
    static constexpr std::string_view TypeName = "FishingBaitObject";
    // The effect set played where new bait is laid during play.
    static constexpr std::string_view FXSET_SPAWN = "FxSpawn";

    void Initialize(DropItem::Kind kind, Managed::Item item) override;
    void SetDroped(int storageDataID, engine::Vector2 position, bool isInitialized) override;
    void Release(bool isSteal) override;
};
