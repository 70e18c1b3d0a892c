/*
 * Turns the JSON parameters of world object templates into configured components, by registering
 * one builder per class name with WorldObjectBuilders. The builders of the three drop kinds share
 * RegisterDrop and ReadDrop, while the collect text has its own. All of them take their optional
 * fields through Read, so a field left out keeps the value its target already had.
 */
#include "game/objects/drop/DropItemTemplates.h"

#include "game/objects/WorldObjectBuilders.h"
#include "game/objects/drop/FishingBaitObject.h"
#include "game/objects/drop/FloatingTextObject.h"
#include "game/objects/drop/GarbageObject.h"
#include "game/objects/drop/PaymentObject.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/TextMesh.h"

#include <string>
#include <type_traits>

namespace {

// The physics layer of the drops, which a tap searches.
constexpr const char* kDropLayer = "DropItem";

// Changes out only when the field exists with a fitting type. A missing field is silent and a
// wrong type is logged, and both leave the default: "bounceTime" given as a string keeps the
// payment's own value.
template <class T> void Read(const engine::JsonValue& params, const char* field, T& out) {
    if (!params.is_object())
        return;
    auto it = params.find(field);
    if (it == params.end())
        return;
    // Chosen at compile time, so a bool takes only true or false, and the number 1 is refused for
    // it.
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) {
            out = it->get<bool>();
            return;
        }
    } else if (it->is_number()) {
        out = it->get<T>();
        return;
    }
    engine::Log::Warning(engine::Format("DropItemTemplates: the field {0} has the wrong type and is left out", field));
}

void ReadDrop(DropItemObject& drop, const engine::JsonValue& params) {
    // The mask comes from the layer name and not from the template, so a tap searches the same
    // layer for every kind.
    drop.layersAffectedByTouch = engine::LayerMask::GetMask({kDropLayer});
    Read(params, "radiusAffectedByTouch", drop.radiusAffectedByTouch);
    Read(params, "preDroppingOrderInLayer", drop.PRE_DROPPING_ORDER_IN_LAYER);
    Read(params, "postDroppingOrderInLayer", drop.POST_DROPPING_ORDER_IN_LAYER);
}

template <class T> void RegisterDrop(const char* name) {
    WorldObjectBuilders::RegisterClass(
        name, [](engine::GameObject& object, const engine::JsonValue& params) -> engine::Component* {
            auto* drop = object.AddComponent<T>();
            ReadDrop(*drop, params);
            // Has to be decided at compile time: the flight fields are read for payments only, and
            // a plain if would need them on every kind.
            if constexpr (std::is_same_v<T, PaymentObject>) {
                Read(params, "parabolaTime", drop->parabolaTime);
                Read(params, "parabolaHeight", drop->parabolaHeight);
                Read(params, "bounceTime", drop->bounceTime);
                Read(params, "bounceHeight", drop->bounceHeight);
            }
            return drop;
        });
}

} // namespace

void DropItemTemplates::RegisterClasses() {
    RegisterDrop<PaymentObject>("PaymentObject");
    RegisterDrop<GarbageObject>("GarbageObject");
    RegisterDrop<FishingBaitObject>("FishingBaitObject");
    WorldObjectBuilders::RegisterClass(
        "FloatingTextObject", [](engine::GameObject& object, const engine::JsonValue& params) -> engine::Component* {
            auto* text = object.AddComponent<engine::TextMesh>();
            text->SetRichText(true);
            text->SetAnchor(engine::TextAnchor::MiddleCenter);
            text->SetSortingLayerName("Balloon");
            // The look's dark text colour: a white amount vanishes on the light floors it rises over.
            text->SetColor(engine::Color{0x3A / 255.0f, 0x2E / 255.0f, 0x28 / 255.0f, 1.0f});
            int fontSize = 0;
            Read(params, "fontSize", fontSize);
            text->SetFontSize(fontSize);
            float characterSize = 1.0f;
            Read(params, "characterSize", characterSize);
            text->SetCharacterSize(characterSize);
            // Added after the text is fully set up, because FloatingTextObject records the label's
            // colour and font size the first time it uses it and returns to them at later
            // showings.
            auto* floating = object.AddComponent<FloatingTextObject>();
            floating->uiText = engine::Handle<engine::TextMesh>(text);
            Read(params, "floatingTime", floating->floatingTime);
            Read(params, "fadeOut", floating->fadeOut);
            Read(params, "riseHeight", floating->riseHeight);
            Read(params, "autoPushToPoolWhenFinish", floating->autoPushToPoolWhenFinish);
            return floating;
        });
}
