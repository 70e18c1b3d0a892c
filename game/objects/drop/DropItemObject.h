#pragma once

#include "game/objects/SpriteObject.h"
#include "game/tables/DropItemTableCodes.h"

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "vantor/Input/ITouchable.h"
#include "vantor/Managed/Item.h"
#include "vantor/Sound/MusicBox.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Collider2D;
class SpriteRenderer;
} // namespace engine

// A thing lying on the field to be picked up: a payment, garbage or fishing bait. From the moment it drops until it
// is picked up, stolen or cleaned away it has one record in the world storage (its storage id), so the field is laid
// again when the game starts. Its collider is on exactly while it lies there, which is when a touch finds it; a tap
// gathers every drop within the touch radius. Each kind says how it drops and what its release gives.
class DropItemObject : public SpriteObject, public ITouchable {
public:
    static constexpr std::string_view TypeName = "DropItemObject";

    // Sorting order of the sprite while it flies or vanishes, and while it lies on the field.
    int PRE_DROPPING_ORDER_IN_LAYER = 1;
    int POST_DROPPING_ORDER_IN_LAYER = 0;
    // Every drop within this distance (world units) of a tapped one is collected with it.
    float radiusAffectedByTouch = 1.0f;
    // The physics layers the tap searches; they hold drop items only.
    int layersAffectedByTouch = 0;

    // A drop of that kind and item from its kind's pool, initialised and begun at the position; none (logged by the
    // spawner) without a row, a pool or a spawner.
    static DropItemObject* Spawn(DropItem::Kind kind, const Managed::Item& item, engine::Vector3 position);
    // The look of a dropped item: None (logged) for anything that has no drop sprite.
    DropItem::Code GetDropCode(const Managed::Item& item) const;

    // ITouchable.
    int TouchableID() const override { return InstanceID(); }
    int SortingLayerID() const override;
    void EnableTouchColliders(bool enable) override;
    bool IsTouchableState() const override;
    void OnInputPressed(engine::Vector2) override {}
    void OnInputReleased() override {}
    void OnInputTap(engine::Vector2 screenPosition) override;
    void OnInputHold(engine::Vector2) override {}
    void OnInputDrag(engine::Vector2, engine::Vector2) override {}
    int SortingOrder() const override;

    using SpriteObject::Initialize;
    void Begin(engine::Vector3 position, EndCallback cbEnd) override;
    virtual void Initialize(DropItem::Kind kind, Managed::Item item);
    // Stores the drop's record at the finish point now; the kinds that fly move there afterwards.
    virtual void Drop(engine::Vector2 start, engine::Vector2 finish, FinishCallback cbFinish);
    // Lays a drop whose record exists at the position; isInitialized tells a drop made during play from one laid
    // while the field is restored.
    virtual void SetDroped(int storageDataID, engine::Vector2 position, bool isInitialized);
    // Takes the drop off the field: its record goes, and what it gives is gained unless it is stolen.
    virtual void Release(bool isSteal);

    void FixPosition(engine::Vector2 position);
    void UnfixPosition();

    bool IsAlive() const { return _storageID > 0; }
    int StorageID() const { return _storageID; }
    DropItem::Kind Kind() const { return _kind; }
    const Managed::Item& ManagedItem() const { return _item; }
    bool IsSameKindItem(Managed::Code code, int id) const { return _item.code == code && _item.id == id; }

protected:
    // The sprite library of that look on the main sprite.
    void SetSpriteLibrayAsset(DropItem::Code code);
    // Removes the stored record when there is one.
    void RemoveRecord();
    // The vanishing of a collected drop: a fade and a rise of one unit over a second, then the end.
    void Vanish();
    // The item gained as picked up from the field, with the sound and the vanishing; with showText also the text of
    // its look and amount.
    void CollectFromField(Vantor::Sound::MusicBox::SfxType sound, bool showText);
    // An effect set of the object's effects played at the position.
    void PlayEffectSet(std::string_view name, engine::Vector2 position);
    // "<tag> <amount>" over the drop.
    void ShowCollectText(DropItem::Code code, std::int64_t amount) const;
    // The main sprite set; a pooled drop may be initialised before it woke, so the set of its own object serves then.
    SpriteComponentSet* Sprites() const;
    engine::SpriteRenderer* MainRenderer() const;
    engine::Collider2D* Collider() const;

private:
    DropItem::Kind _kind = DropItem::Kind::None;
    Managed::Item _item;
    int _storageID = 0;
};
