/*
 * Carries a drop from its spawn through lying on the field to its pickup, for the kinds that
 * derive from it. Spawn obtains an initialised object, Drop enters it in the world storage and
 * keeps the returned id, and SetDroped lays it at its spot and lets touches find it. A tap on one
 * drop calls Release on every drop in reach, and the kinds override Release to decide what that
 * gives. The id in _storageID ties these steps together: above zero it names the stored record,
 * and RemoveRecord sets it back to zero.
 */
#include "game/objects/drop/DropItemObject.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/objects/SpriteComponentSet.h"
#include "game/objects/drop/FloatingTextObject.h"
#include "game/scenes/LoadedObjectManager.h"
#include "game/tables/SpriteTag.h"
#include "game/tables/TableContainer.h"

#include "engine/assets/AssetReference.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/sprite/SpriteLibrary.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "vantor/Effect/EffectSetController.h"
#include "vantor/Time/TimeManager.h"

#include <utility>
#include <vector>

namespace {

// Null when either the data manager or its storages do not exist, so callers test one pointer.
WorldStorage* World() {
    AppDataManager* data = AppDataManager::Instance();
    return data != nullptr && data->Storages() != nullptr ? &data->Storages()->World() : nullptr;
}

} // namespace

DropItemObject* DropItemObject::Spawn(DropItem::Kind kind, const Managed::Item& item, engine::Vector3 position) {
    LoadedObjectManager* spawner = LoadedObjectManager::Instance();
    if (spawner == nullptr)
        return nullptr;
    // The callback holds copies of kind and item, so it does not depend on the caller's reference
    // staying valid. Initialize is virtual, so the concrete kind sets its own look here.
    SpriteObject* spawned = spawner->SpawnDropItem(kind, position, [kind, item](SpriteObject& object) {
        if (auto* drop = dynamic_cast<DropItemObject*>(&object))
            drop->Initialize(kind, item);
    });
    auto* drop = dynamic_cast<DropItemObject*>(spawned);
    if (spawned != nullptr && drop == nullptr) {
        // Not a drop item: it is handed straight back, so no stray object stands in the world.
        engine::Log::Error(engine::Format("{0}::{1}: the pool's object is no drop item. kind={2}", TypeName, "Spawn",
                                          DropItem::Name(kind)));
        spawned->End();
    }
    return drop;
}

// Maps in two steps: the item's code first, then for currency and consumables the id, looked up in
// the data manager. Every case without a match breaks out to the shared error at the end, and so
// does a currency or consumable while there is no data manager.
DropItem::Code DropItemObject::GetDropCode(const Managed::Item& item) const {
    AppDataManager* data = AppDataManager::Instance();
    switch (item.code) {
    case Managed::Code::Currency:
        switch (data != nullptr ? data->GetCurrencyCode(item.id) : Managed::CurrencyCode::None) {
        case Managed::CurrencyCode::Coin:
            return DropItem::Code::Coin;
        case Managed::CurrencyCode::Acorn:
            return DropItem::Code::Acorn;
        case Managed::CurrencyCode::Shell:
            return DropItem::Code::Shell;
        case Managed::CurrencyCode::Gem:
            return DropItem::Code::Gem;
        default:
            break;
        }
        break;
    case Managed::Code::StaffDress:
        return DropItem::Code::StaffDress;
    case Managed::Code::StaffStory:
        return DropItem::Code::StaffStory;
    case Managed::Code::VisitorStory:
        return DropItem::Code::VisitorStory;
    case Managed::Code::Consumables:
        if (data != nullptr && data->GetConsumablesCode(item.id) == Managed::ConsumablesCode::FishingBait)
            return DropItem::Code::FishingBait;
        break;
    default:
        break;
    }
    engine::Log::Error(engine::Format("{0}::{1}: 해당 드랍용 스프라이트가 없음. code={2}, id={3}", gameObject().Name(),
                                      "GetDropCode", static_cast<int>(item.code), item.id));
    return DropItem::Code::None;
}

// ---- Touch

int DropItemObject::SortingLayerID() const {
    engine::SpriteRenderer* renderer = MainRenderer();
    return renderer != nullptr ? renderer->sortingLayerID() : 0;
}

int DropItemObject::SortingOrder() const {
    engine::SpriteRenderer* renderer = MainRenderer();
    return renderer != nullptr ? renderer->sortingOrder() : 0;
}

void DropItemObject::EnableTouchColliders(bool enable) {
    if (engine::Collider2D* collider = Collider())
        collider->SetEnabled(enable);
}

bool DropItemObject::IsTouchableState() const {
    engine::Collider2D* collider = Collider();
    return collider != nullptr && collider->enabled();
}

void DropItemObject::OnInputTap(engine::Vector2) {
    // Copied before the loop, because this drop may be among those found and its own release may
    // move or end it, while the merged text still needs the tapped spot.
    const engine::Vector3 body = transform().Position();
    // Flying and vanishing drops have their colliders off, so the query leaves them alone.
    const std::vector<engine::Collider2D*> found =
        engine::Physics2D::OverlapCircleAll(body.XY(), radiusAffectedByTouch, layersAffectedByTouch);
    // Handles rather than pointers, since releasing one drop runs code that may destroy another;
    // an empty handle is skipped. The list is complete before the first release, so a payment that
    // garbage spawns on release waits for a later tap.
    std::vector<engine::Handle<DropItemObject>> drops;
    for (engine::Collider2D* collider : found)
        if (auto* drop = collider->gameObject().GetComponent<DropItemObject>())
            drops.emplace_back(drop);
    std::int64_t coins = 0;
    for (const engine::Handle<DropItemObject>& handle : drops) {
        DropItemObject* drop = handle.Get();
        if (drop == nullptr)
            continue;
        // Read before Release, after which the drop may belong to its pool again. Two coin
        // payments of 12 and 24 log 12 and then 36, and end in a single text with 36; other kinds
        // and currencies add nothing to this sum.
        if (drop->Kind() == DropItem::Kind::Payment && drop->GetDropCode(drop->ManagedItem()) == DropItem::Code::Coin) {
            coins += drop->ManagedItem().amount;
            engine::Log::Info(
                engine::Format("{0}::{1}: 코인 병합. amount={2}", gameObject().Name(), "OnInputTap", coins));
        }
        drop->Release(false);
    }
    if (coins >= 1)
        FloatingTextObject::SpawnCollectText(body,
                                             engine::Format("{0} {1}", SpriteTag::GetTag(DropItem::Code::Coin), coins));
}

// ---- Life cycle

void DropItemObject::Begin(engine::Vector3 position, EndCallback cbEnd) {
    SpriteObject::Begin(position, std::move(cbEnd));
    // Not touchable until it lies on the field.
    EnableTouchColliders(false);
}

void DropItemObject::Initialize(DropItem::Kind kind, Managed::Item item) {
    // A pooled drop may come back with its last vanishing or flight still running.
    SpriteObject::Initialize(0.0f);
    engine::TweenManager::Kill(&gameObject());
    transform().SetRotationZ(0.0f);
    _kind = kind;
    _item = item;
    // A reused object must not keep the id of its former life, or RemoveRecord would delete a
    // record that is not its own.
    _storageID = 0;
    if (engine::SpriteRenderer* renderer = MainRenderer())
        renderer->SetColor(engine::Color::White());
}

// The base version neither moves the drop nor calls the callback; both are left to the overrides.
void DropItemObject::Drop(engine::Vector2, engine::Vector2 finish, FinishCallback) {
    WorldStorage* world = World();
    if (world == nullptr)
        return;
    _storageID = world->AddDroppedItem({finish.x, finish.y, 0.0f}, _kind, _item,
                                       Vantor::TimeUtility::TimeManager::CurrentTimeStamp_Sec());
}

void DropItemObject::SetDroped(int storageDataID, engine::Vector2 position, bool) {
    _storageID = storageDataID;
    FixPosition(position);
}

// The base gives nothing for the item and ignores the steal flag. The collider goes off first, and
// the record goes before End, while the object still holds its id.
void DropItemObject::Release(bool) {
    UnfixPosition();
    RemoveRecord();
    End();
}

void DropItemObject::FixPosition(engine::Vector2 position) {
    EnableTouchColliders(true);
    if (engine::SpriteRenderer* renderer = MainRenderer())
        renderer->SetSortingOrder(POST_DROPPING_ORDER_IN_LAYER);
    SetPosition(position);
}

void DropItemObject::UnfixPosition() {
    EnableTouchColliders(false);
    if (engine::SpriteRenderer* renderer = MainRenderer())
        renderer->SetSortingOrder(PRE_DROPPING_ORDER_IN_LAYER);
}

// A second call returns at once because the id is already zero. The id is cleared even without a
// world storage, so IsAlive turns false either way.
void DropItemObject::RemoveRecord() {
    if (_storageID <= 0)
        return;
    if (WorldStorage* world = World())
        world->RemoveDroppedItem(_storageID);
    _storageID = 0;
}

// Leaves the collider and the record alone, so a caller runs UnfixPosition and RemoveRecord first,
// as the fishing bait does. From y 2 the drop rises to y 3, and End waits for that tween; the
// handle covers a drop destroyed in the meantime.
void DropItemObject::Vanish() {
    engine::Handle<DropItemObject> self(this);
    if (SpriteComponentSet* sprites = Sprites())
        sprites->Fade(0.0f, 1.0f);
    const engine::Vector3 from = transform().Position();
    engine::TransformTweens::Move(transform(), {from.x, from.y + 1.0f, from.z}, 1.0f)
        .SetEase(engine::Ease::OutQuart)
        .OnComplete([self] {
            if (DropItemObject* drop = self.Get())
                drop->End();
        });
}

// Pays without looking at the record, so a caller must check IsAlive first or a second release
// would pay again.
void DropItemObject::CollectFromField(Vantor::Sound::MusicBox::SfxType sound, bool showText) {
    if (AppDataManager* data = AppDataManager::Instance())
        data->CollectManagedItem(_item, Managed::CollectHow::PickedUpFromField);
    if (auto* musicBox = Vantor::Sound::MusicBox::Instance())
        musicBox->PlaySFX(sound);
    Vanish();
    if (showText)
        ShowCollectText(GetDropCode(_item), _item.amount);
}

void DropItemObject::PlayEffectSet(std::string_view name, engine::Vector2 position) {
    if (effectController != nullptr)
        effectController->Play(std::string(name), {position.x, position.y, 0.0f});
}

void DropItemObject::ShowCollectText(DropItem::Code code, std::int64_t amount) const {
    FloatingTextObject::SpawnCollectText(transform().Position(),
                                         engine::Format("{0} {1}", SpriteTag::GetTag(code), amount));
}

void DropItemObject::SetSpriteLibrayAsset(DropItem::Code code) {
    AppDataManager* data = AppDataManager::Instance();
    const std::string asset = data != nullptr && data->Tables() != nullptr
                                  ? data->Tables()->DropItem().GetSpriteLibraryAsset(code)
                                  : std::string();
    if (SpriteComponentSet* sprites = Sprites())
        sprites->LoadSpriteLibraryAsset(engine::AssetReference(asset), false);
}

SpriteComponentSet* DropItemObject::Sprites() const {
    return !spriteSets.empty() ? spriteSets.front() : gameObject().GetComponent<SpriteComponentSet>();
}

// Prefers the renderer of the sprite set and falls back to one on the object itself; null when
// neither exists, which the callers here check.
engine::SpriteRenderer* DropItemObject::MainRenderer() const {
    SpriteComponentSet* sprites = Sprites();
    return sprites != nullptr && sprites->Renderer() != nullptr ? sprites->Renderer()
                                                                : gameObject().GetComponent<engine::SpriteRenderer>();
}

engine::Collider2D* DropItemObject::Collider() const {
    return gameObject().GetComponent<engine::Collider2D>();
}
