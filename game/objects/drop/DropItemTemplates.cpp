#include "game/objects/drop/DropItemTemplates.h"

#include "game/objects/SpriteComponentSet.h"
#include "game/objects/drop/FishingBaitObject.h"
#include "game/objects/drop/FloatingTextObject.h"
#include "game/objects/drop/GarbageObject.h"
#include "game/objects/drop/PaymentObject.h"

#include "engine/assets/ObjectTemplates.h"
#include "engine/core/SpawnBatch.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/sprite/SpriteLibrary.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/sprite/SpriteResolver.h"
#include "engine/ui/TextMesh.h"
#include "vantor/Effect/EffectSetController.h"
#include "vantor/Effect/FXController.h"
#include "vantor/Input/InputController.h"

#include <memory>

#include <string>

namespace {

constexpr const char* kDropLayer = "DropItem";

template <class T> void Read(const engine::JsonValue& params, const char* field, T& out) {
    auto it = params.find(field);
    if (it == params.end())
        return;
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) {
            out = it->get<bool>();
            return;
        }
    } else if (it->is_number()) {
        out = it->get<T>();
        return;
    }
    engine::Log::Warning(engine::Format("DropItemTemplates: the field {0} has the wrong type and is ignored", field));
}

const engine::JsonValue& ObjectOrEmpty(const engine::JsonValue& params) {
    static const engine::JsonValue empty = engine::JsonValue::object();
    return params.is_object() ? params : empty;
}

DropItemObject* AddKind(engine::GameObject& root, DropItem::Kind kind, const engine::JsonValue& settings) {
    switch (kind) {
    case DropItem::Kind::Payment: {
        auto* payment = root.AddComponent<PaymentObject>();
        Read(settings, "parabolaTime", payment->parabolaTime);
        Read(settings, "parabolaHeight", payment->parabolaHeight);
        Read(settings, "bounceTime", payment->bounceTime);
        Read(settings, "bounceHeight", payment->bounceHeight);
        return payment;
    }
    case DropItem::Kind::Garbage:
        return root.AddComponent<GarbageObject>();
    case DropItem::Kind::FishingBait:
        return root.AddComponent<FishingBaitObject>();
    default:
        return nullptr;
    }
}

EffectSetController* AddSpawnEffect(engine::GameObject& root) {
    const std::string name(GarbageObject::FXSET_SPAWN);
    auto* fx = root.AddComponent<FXController>();
    if (auto effect = engine::ObjectTemplates::FromCatalogue(name))
        fx->list.push_back({name, name, std::make_shared<const engine::ObjectTemplate>(std::move(*effect))});
    else
        engine::Log::Warning(engine::Format("DropItemTemplates: no effect template {0}", name));
    auto* effects = root.AddComponent<EffectSetController>();
    effects->fxController = engine::Handle<FXController>(fx);
    effects->sets.push_back({name, {name}, ""});
    return effects;
}

} // namespace

engine::GameObject* DropItemTemplates::BuildDropItem(const engine::JsonValue& params, engine::GameObject* parent) {
    const engine::JsonValue& settings = ObjectOrEmpty(params);
    int kindValue = 0;
    Read(settings, "kind", kindValue);
    const auto kind = static_cast<DropItem::Kind>(kindValue);
    if (kind != DropItem::Kind::Payment && kind != DropItem::Kind::Garbage && kind != DropItem::Kind::FishingBait) {
        engine::Log::Error(engine::Format("DropItemTemplates::BuildDropItem: no drop kind {0}", kindValue));
        return nullptr;
    }
    // Every field is set before any component wakes.
    engine::SpawnBatch batch;
    engine::GameObject* root = engine::GameObject::Create("DropItem", parent);
    root->SetLayer(engine::LayerMask::NameToLayer(kDropLayer));
    root->SetTag(std::string(InputController::DropItemTag));

    auto* renderer = root->AddComponent<engine::SpriteRenderer>();
    renderer->SetSortingLayerName(kDropLayer);
    root->AddComponent<engine::SpriteLibrary>();
    root->AddComponent<engine::SpriteResolver>();
    root->AddComponent<SpriteComponentSet>();

    auto* collider = root->AddComponent<engine::CircleCollider2D>();
    float colliderRadius = 0.3f;
    Read(settings, "colliderRadius", colliderRadius);
    collider->SetRadius(colliderRadius);
    collider->SetEnabled(false);

    DropItemObject* drop = AddKind(*root, kind, settings);
    // Garbage and bait mark the spot where they appear during play.
    if (kind != DropItem::Kind::Payment)
        drop->effectController = AddSpawnEffect(*root);
    drop->layersAffectedByTouch = engine::LayerMask::GetMask({kDropLayer});
    Read(settings, "radiusAffectedByTouch", drop->radiusAffectedByTouch);
    Read(settings, "preDroppingOrderInLayer", drop->PRE_DROPPING_ORDER_IN_LAYER);
    Read(settings, "postDroppingOrderInLayer", drop->POST_DROPPING_ORDER_IN_LAYER);
    renderer->SetSortingOrder(drop->PRE_DROPPING_ORDER_IN_LAYER);
    return root;
}

engine::GameObject* DropItemTemplates::BuildFloatingCollectText(const engine::JsonValue& params,
                                                                engine::GameObject* parent) {
    const engine::JsonValue& settings = ObjectOrEmpty(params);
    engine::SpawnBatch batch;
    engine::GameObject* root = engine::GameObject::Create("FloatingCollectText", parent);
    auto* text = root->AddComponent<engine::TextMesh>();
    text->SetRichText(true);
    text->SetAnchor(engine::TextAnchor::MiddleCenter);
    text->SetSortingLayerName("Balloon");
    int fontSize = 0;
    Read(settings, "fontSize", fontSize);
    text->SetFontSize(fontSize);
    float characterSize = 1.0f;
    Read(settings, "characterSize", characterSize);
    text->SetCharacterSize(characterSize);
    auto* floating = root->AddComponent<FloatingTextObject>();
    floating->uiText = engine::Handle<engine::TextMesh>(text);
    Read(settings, "floatingTime", floating->floatingTime);
    Read(settings, "fadeOut", floating->fadeOut);
    Read(settings, "riseHeight", floating->riseHeight);
    Read(settings, "autoPushToPoolWhenFinish", floating->autoPushToPoolWhenFinish);
    return root;
}
