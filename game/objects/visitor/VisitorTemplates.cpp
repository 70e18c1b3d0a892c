#include "game/objects/visitor/VisitorTemplates.h"

#include "game/objects/AccessoryObject.h"
#include "game/objects/WorldObjectBuilders.h"
#include "game/objects/behavior/visitor/BuyFlowers.h"
#include "game/objects/behavior/visitor/VisitFacility.h"
#include "game/objects/visitor/DefaultBalloon.h"
#include "game/objects/visitor/Disrupter.h"
#include "game/objects/visitor/FlowerBuyer.h"
#include "game/objects/visitor/Thief.h"
#include "game/objects/visitor/VisitorBalloon.h"
#include "game/objects/visitor/VisitorObject.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "vantor/UI/UIGuage.h"

#include <type_traits>

namespace {

// The balloon over the visitor's head: its button, the button's image and the balloon's idle animation.
template <class TBalloon> TBalloon* AddBalloon(engine::GameObject& root) {
    auto* object = engine::GameObject::Create("Balloon", &root);
    object->transform().SetLocalPosition({0.0f, 1.4f, 0.0f});
    object->AddComponent<engine::RectTransform>();
    auto* image = object->AddComponent<engine::Image>();
    auto* animator = object->AddComponent<engine::Animator>();
    animator->SetController("Balloon");
    auto* balloon = object->AddComponent<TBalloon>();
    balloon->btn = object->AddComponent<engine::Button>();
    balloon->animator = animator;
    if constexpr (std::is_same_v<TBalloon, VisitorBalloon>) {
        // Hidden by its parts, not by its object.
        image->SetEnabled(false);
        animator->SetEnabled(false);
        balloon->btn->SetEnabled(false);
    } else {
        object->SetActive(false);
    }
    return balloon;
}

// The badge of a buyer called by an advert or by staff, beside its head; hidden until a call shows it.
AccessoryObject* AddCallBadge(engine::GameObject& root) {
    auto* object = engine::GameObject::Create("CallBadge", &root);
    object->transform().SetLocalPosition({0.35f, 0.9f, 0.0f});
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite("ui/visitor/call_badge");
    renderer->SetSortingLayerName("Character");
    renderer->SetSortingOrder(1);
    renderer->SetEnabled(false);
    return object->AddComponent<AccessoryObject>();
}

// The bar over a bad visitor's head that fills with each kick; hidden while empty and once full.
Vantor::UI::UIGuage* AddKickGauge(engine::GameObject& root) {
    auto* object = engine::GameObject::Create("Guage", &root);
    object->transform().SetLocalPosition({0.0f, 1.15f, 0.0f});
    object->AddComponent<engine::RectTransform>();
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite("ui/facility/gauge_fill");
    image->SetType(engine::Image::Type::Filled);
    image->SetFillMethod(engine::Image::FillMethod::Horizontal);
    auto* gauge = object->AddComponent<Vantor::UI::UIGuage>();
    gauge->imgGuage = image;
    gauge->disappearAtMinValue = true;
    gauge->disappearAtMaxValue = true;
    object->SetActive(false);
    return gauge;
}

// A bad visitor: the disrupter shows its balloon of interruption while it blocks the line; the thief's never shows.
template <class TVisitor> void RegisterBadVisitor(const char* name, EmotionalBalloon::Code balloonCode) {
    WorldObjectBuilders::RegisterClass(
        name, [balloonCode](engine::GameObject& object, const engine::JsonValue&) -> engine::Component* {
            auto* visitor = object.AddComponent<TVisitor>();
            auto* balloon = AddBalloon<DefaultBalloon>(object);
            balloon->defaultCode = balloonCode;
            visitor->balloon = balloon;
            visitor->guage = AddKickGauge(object);
            return visitor;
        });
}

template <class TVisitor, class TBalloon> void RegisterKind(const char* name) {
    WorldObjectBuilders::RegisterClass(name,
                                       [](engine::GameObject& object, const engine::JsonValue&) -> engine::Component* {
                                           auto* visitor = object.AddComponent<TVisitor>();
                                           visitor->balloon = AddBalloon<TBalloon>(object);
                                           return visitor;
                                       });
}

} // namespace

void VisitorTemplates::RegisterClasses() {
    WorldObjectBuilders::RegisterClass<BuyFlowers>("BuyFlowers");
    WorldObjectBuilders::RegisterClass<VisitFacility>("VisitFacility");
    RegisterKind<VisitorObject, VisitorBalloon>("VisitorObject");
    WorldObjectBuilders::RegisterClass("FlowerBuyer",
                                       [](engine::GameObject& object, const engine::JsonValue&) -> engine::Component* {
                                           auto* buyer = object.AddComponent<FlowerBuyer>();
                                           buyer->balloon = AddBalloon<VisitorBalloon>(object);
                                           buyer->callBadge = AddCallBadge(object);
                                           return buyer;
                                       });
    RegisterKind<VisitorObject, VisitorBalloon>("AquariumVisitor");
    RegisterBadVisitor<Disrupter>("Disrupter", EmotionalBalloon::Code::Interruption);
    RegisterBadVisitor<Thief>("Thief", EmotionalBalloon::Code::None);
    for (const char* kind : {"ADSalesman", "ADMusician", "CoinDropper"})
        RegisterKind<VisitorObject, DefaultBalloon>(kind);
}
