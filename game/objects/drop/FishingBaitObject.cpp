#include "game/objects/drop/FishingBaitObject.h"

#include "vantor/Sound/MusicBox.h"

void FishingBaitObject::Initialize(DropItem::Kind kind, Managed::Item item) {
    DropItemObject::Initialize(kind, item);
    SetSpriteLibrayAsset(DropItem::Code::FishingBait);
}

void FishingBaitObject::SetDroped(int storageDataID, engine::Vector2 position, bool isInitialized) {
    DropItemObject::SetDroped(storageDataID, position, isInitialized);
    if (isInitialized)
        PlayEffectSet(FXSET_SPAWN, position);
}

void FishingBaitObject::Release(bool) {
    UnfixPosition();
    // Bait without a record was taken already (or never stored): releasing it again must not pay twice.
    if (!IsAlive())
        return;
    RemoveRecord();
    CollectFromField(Vantor::Sound::MusicBox::SfxType::TouchFishingBait, true);
}
