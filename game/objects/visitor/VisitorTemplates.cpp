/*
 * Registers a builder for each visitor kind, and two behaviour classes, under the names that world
 * object templates use. A builder adds the visitor component to the object it is given, hangs
 * child objects for the balloon, gauge or badge under it, stores pointers to their components in
 * the visitor's fields and returns the visitor. The helpers in the unnamed namespace make those
 * children, and RegisterClasses chooses the combination for each kind. Of the builders written out
 * here, only the coin dropper's reads the template's parameters.
 */
#include "game/objects/visitor/VisitorTemplates.h"

#include "game/objects/AccessoryObject.h"
#include "game/objects/WorldObjectBuilders.h"
#include "game/objects/behavior/visitor/BuyFlowers.h"
#include "game/objects/behavior/visitor/VisitFacility.h"
#include "game/objects/visitor/ADMusician.h"
#include "game/objects/visitor/ADSalesman.h"
#include "game/objects/visitor/AquariumVisitor.h"
#include "game/objects/visitor/CoinDropper.h"
#include "game/objects/visitor/DefaultBalloon.h"
#include "game/objects/visitor/Disrupter.h"
#include "game/objects/visitor/FlowerBuyer.h"
#include "game/objects/visitor/Thief.h"
#include "game/objects/visitor/VisitorBalloon.h"
#include "game/objects/visitor/VisitorObject.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "vantor/UI/UIGuage.h"

#include <type_traits>
#include <vector>

namespace {

// The balloon over the visitor's head: its button, the button's image and the balloon's idle animation.
template <class TBalloon> TBalloon* AddBalloon(engine::GameObject& root) {
    auto* object = engine::GameObject::Create("Balloon", &root);
    object->transform().SetLocalPosition({0.0f, 1.4f, 0.0f});
    BaseBalloon::AddWorldCanvas(*object, {0.8f, 0.8f});
    auto* image = object->AddComponent<engine::Image>();
    auto* animator = object->AddComponent<engine::Animator>();
    animator->SetController("Balloon");
    // The btn and animator fields are filled only after AddComponent has returned, so a balloon
    // class cannot rely on them while it is being added.
    auto* balloon = object->AddComponent<TBalloon>();
    balloon->btn = object->AddComponent<engine::Button>();
    balloon->animator = animator;
    // The balloon type decides at compile time how the balloon starts hidden. Code that shows it
    // must undo the same switch: the three components for a VisitorBalloon, whose object stays
    // active, or the whole object for the others.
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
    // Only the renderer is off while the object stays active, so showing the badge means enabling
    // this renderer.
    renderer->SetEnabled(false);
    return object->AddComponent<AccessoryObject>();
}

// A gauge over a visitor's head, filled from the left: a bad visitor's kicks or the coin dropper's taps. A bad
// visitor's hides while empty and once full.
Vantor::UI::UIGuage* AddGauge(engine::GameObject& root, float height, bool hiddenAtTheEnds) {
    auto* object = engine::GameObject::Create("Guage", &root);
    // The callers pass 1.15 or 1.2, both lower than the balloon's 1.4, so a visitor can carry the
    // two at once.
    object->transform().SetLocalPosition({0.0f, height, 0.0f});
    object->AddComponent<engine::RectTransform>();
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite("ui/facility/gauge_fill");
    image->SetType(engine::Image::Type::Filled);
    image->SetFillMethod(engine::Image::FillMethod::Horizontal);
    auto* gauge = object->AddComponent<Vantor::UI::UIGuage>();
    gauge->imgGuage = image;
    gauge->disappearAtMinValue = hiddenAtTheEnds;
    gauge->disappearAtMaxValue = hiddenAtTheEnds;
    // A gauge that hides at its minimum starts inactive, which matches its empty state before the
    // first kick. The coin dropper passes false, so its gauge is there from the start.
    if (hiddenAtTheEnds)
        object->SetActive(false);
    return gauge;
}

// A bad visitor: the disrupter shows its balloon of interruption while it blocks the line; the thief's never shows.
template <class TVisitor> void RegisterBadVisitor(const char* name, EmotionalBalloon::Code balloonCode) {
    // The lambda captures balloonCode by value because the registry keeps it beyond this call; a
    // reference to the parameter would dangle by the time an object is built.
    WorldObjectBuilders::RegisterClass(
        name, [balloonCode](engine::GameObject& object, const engine::JsonValue&) -> engine::Component* {
            auto* visitor = object.AddComponent<TVisitor>();
            auto* balloon = AddBalloon<DefaultBalloon>(object);
            balloon->defaultCode = balloonCode;
            visitor->balloon = balloon;
            visitor->guage = AddGauge(object, 1.15f, true);
            return visitor;
        });
}

// The template's "moveAroundPlacements": placement codes; anything else in the list is logged and left out.
std::vector<Placement::Code> ReadPlacements(const engine::JsonValue& params) {
    std::vector<Placement::Code> codes;
    // The parameters are const, so the lookup below cannot create a missing entry and the key has
    // to be checked first. Leaving the key out is a normal case: the result is empty and nothing
    // is logged.
    if (!params.is_object() || !params.contains("moveAroundPlacements"))
        return codes;
    const engine::JsonValue& list = params["moveAroundPlacements"];
    // A key that is present but holds another type is reported, yet the build goes on and the
    // dropper simply gets no placements.
    if (!list.is_array()) {
        engine::Log::Error("CoinDropper: moveAroundPlacements is no list");
        return codes;
    }
    for (const engine::JsonValue& code : list) {
        // One bad entry does not spoil the rest: [3, 2.5, 5] gives the codes 3 and 5 in that order
        // and one error line for 2.5, which is a number but no integer.
        if (code.is_number_integer())
            codes.push_back(static_cast<Placement::Code>(code.get<int>()));
        else
            engine::Log::Error("CoinDropper: moveAroundPlacements holds " + code.dump());
    }
    return codes;
}

// Serves the kinds that need nothing beyond a balloon. Both types are template arguments, so the
// lambda captures nothing and each pair gets a builder of its own.
template <class TVisitor, class TBalloon> void RegisterKind(const char* name) {
    WorldObjectBuilders::RegisterClass(name,
                                       [](engine::GameObject& object, const engine::JsonValue&) -> engine::Component* {
                                           auto* visitor = object.AddComponent<TVisitor>();
                                           visitor->balloon = AddBalloon<TBalloon>(object);
                                           return visitor;
                                       });
}

// The advert visitors' balloon calls for attention while they offer.
template <class TVisitor> void RegisterAdvertKind(const char* name) {
    WorldObjectBuilders::RegisterClass(name,
                                       [](engine::GameObject& object, const engine::JsonValue&) -> engine::Component* {
                                           auto* visitor = object.AddComponent<TVisitor>();
                                           auto* offer = AddBalloon<DefaultBalloon>(object);
                                           // Alarm is the same for every kind registered through
                                           // this helper, so it is fixed here rather than captured
                                           // as in RegisterBadVisitor.
                                           offer->defaultCode = EmotionalBalloon::Code::Alarm;
                                           visitor->balloon = offer;
                                           return visitor;
                                       });
}

} // namespace

// A name has to be registered here before an object can be built by it. The strings are the keys
// that templates refer to, so renaming one means changing those templates as well.
void VisitorTemplates::RegisterClasses() {
    WorldObjectBuilders::RegisterClass<BuyFlowers>("BuyFlowers");
    WorldObjectBuilders::RegisterClass<VisitFacility>("VisitFacility");
    RegisterKind<VisitorObject, VisitorBalloon>("VisitorObject");
    // Written out instead of using RegisterKind because the buyer also needs its callBadge field
    // filled.
    WorldObjectBuilders::RegisterClass("FlowerBuyer",
                                       [](engine::GameObject& object, const engine::JsonValue&) -> engine::Component* {
                                           auto* buyer = object.AddComponent<FlowerBuyer>();
                                           buyer->balloon = AddBalloon<VisitorBalloon>(object);
                                           buyer->callBadge = AddCallBadge(object);
                                           return buyer;
                                       });
    RegisterKind<AquariumVisitor, VisitorBalloon>("AquariumVisitor");
    RegisterBadVisitor<Disrupter>("Disrupter", EmotionalBalloon::Code::Interruption);
    // The thief shares the disrupter's builder, so it too gets a balloon object and a gauge; only
    // the code differs.
    RegisterBadVisitor<Thief>("Thief", EmotionalBalloon::Code::None);
    RegisterAdvertKind<ADSalesman>("ADSalesman");
    RegisterAdvertKind<ADMusician>("ADMusician");
    WorldObjectBuilders::RegisterClass(
        "CoinDropper", [](engine::GameObject& object, const engine::JsonValue& params) -> engine::Component* {
            auto* dropper = object.AddComponent<CoinDropper>();
            dropper->balloon = AddBalloon<DefaultBalloon>(object);
            dropper->guage = AddGauge(object, 1.2f, false);
            dropper->moveAroundPlacements = ReadPlacements(params);
            return dropper;
        });
}
