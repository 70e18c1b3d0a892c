/*
 * Lies on the field as garbage and, when released while its record exists, leaves a payment
 * carrying the same item on its spot.
 */
#include "game/objects/drop/GarbageObject.h"

#include "vantor/Sound/MusicBox.h"

void GarbageObject::Initialize(DropItem::Kind kind, Managed::Item item) {
    DropItemObject::Initialize(kind, item);
    SetSpriteLibrayAsset(DropItem::Code::Garbage);
}

void GarbageObject::SetDroped(int storageDataID, engine::Vector2 position, bool isInitialized) {
    DropItemObject::SetDroped(storageDataID, position, isInitialized);
    if (isInitialized)
        PlayEffectSet(FXSET_SPAWN, position);
}

void GarbageObject::Release(bool isSteal) {
    // The check on the record keeps a second release from making a second payment. The payment
    // appears whatever isSteal says, since the flag is only passed on to the base.
    if (IsAlive()) {
        if (auto* musicBox = Vantor::Sound::MusicBox::Instance())
            musicBox->PlaySFX(Vantor::Sound::MusicBox::SfxType::TouchGarbage);
        const engine::Vector2 at = Position();
        // The garbage's pay hops up and down on its spot and then lies there to be collected.
        if (DropItemObject* payment = Spawn(DropItem::Kind::Payment, ManagedItem(), {at.x, at.y, 0.0f}))
            payment->Drop(at, at, nullptr);
    }
    DropItemObject::Release(isSteal);
}
