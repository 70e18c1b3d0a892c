/*
 * Turns one catalogue entry into a complete staff object in a fixed sequence. The params are read
 * first, then the root gets the parts common to all kinds, then AddKind attaches the class chosen
 * by name together with its own extras, and finally the common fields of that class are wired up.
 * Both unreadable params and an unknown kind end in an exception, so a caller that gets a pointer
 * back has a fully wired template.
 */
#include "game/objects/staff/StaffBuilder.h"

#include "game/objects/BaseBalloon.h"
#include "game/objects/SpriteComponentSet.h"
#include "game/objects/behavior/BehaviorContainer.h"
#include "game/objects/behavior/MoveToTarget.h"
#include "game/objects/behavior/staff/CleanUp.h"
#include "game/objects/behavior/staff/CollectPayment.h"
#include "game/objects/behavior/staff/KickOut.h"
#include "game/objects/behavior/staff/OrderReceive.h"
#include "game/objects/behavior/staff/SalesPromotion.h"
#include "game/objects/behavior/staff/TrimFlowers.h"
#include "game/objects/staff/AquariumInformationStaff.h"
#include "game/objects/staff/CleaningStaff.h"
#include "game/objects/staff/CollectionStaff.h"
#include "game/objects/staff/DeliveryStaff.h"
#include "game/objects/staff/FishingStaff.h"
#include "game/objects/staff/FlowerWorkbenchStaff.h"
#include "game/objects/staff/OrderProcessingStaff.h"
#include "game/objects/staff/PromoteStaff.h"
#include "game/objects/staff/SecurityStaff.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/SpawnBatch.h"
#include "engine/json/Json.h"
#include "engine/json/JsonRecord.h"
#include "engine/log/Format.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/sprite/SpriteLibrary.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/sprite/SpriteResolver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "vantor/Animation/AnimationStateController.h"
#include "vantor/PathFinding/PathFinder.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// What the catalogue says of one staff template.
struct StaffTemplateParams {
    // The tag the touch input picks staff by.
    std::string tag = "Staff";
    // May stay empty; the animator then gets no controller.
    std::string animator;
    std::string spriteLibrary;
    // Has to equal the TypeName of one of the classes in AddKind, letter for letter.
    std::string kind;
    // Numeric Placement::Code values, used for kinds derived from MovableStaff and ignored for the
    // others.
    std::vector<int> moveAroundPlacements;
    // Read for the delivery kind alone, as a DeliveryOrder::Category value.
    int category = 0;

    // The field list repeats the members above, so a new param has to be added here too.
    ENGINE_RECORD(StaffTemplateParams, tag, animator, spriteLibrary, kind, moveAroundPlacements, category)
};

// The named states of the staff's animator: "Idle" is its default state, the others hold a bool parameter of the
// same name while they play.
std::vector<Vantor::Animation::AnimationState> AnimationStates() {
    std::vector<Vantor::Animation::AnimationState> states;
    // These are the names that staff code hands to PlayAnimation and StopAnimation, so a rename
    // here has to be matched there.
    for (const char* name : {"Idle", "Work", "Special", "EndWork"}) {
        Vantor::Animation::AnimationState state;
        state.name = name;
        // "Work", for example, gets a bool parameter \"Work\", while "Idle" gets none because it
        // is what plays when no other state is held.
        if (std::string(name) != "Idle")
            state.animState.parameters.push_back(
                {name, Vantor::Animation::AnimatorController::ParameterType::Bool, 0.0f, 0, true, 0});
        states.push_back(state);
    }
    return states;
}

BaseBalloon* AddBalloon(engine::GameObject* root) {
    auto* object = engine::GameObject::Create("Balloon", root);
    // The balloon is a child of the staff, so it stays 1.2 units above the staff's origin as the
    // staff moves.
    object->transform().SetLocalPosition({0.0f, 1.2f, 0.0f});
    object->AddComponent<engine::RectTransform>();
    object->AddComponent<engine::Image>();
    auto* balloon = object->AddComponent<BaseBalloon>();
    // Image and button share the balloon's object, and the button is handed over here so that the
    // balloon needn't look for it.
    balloon->btn = object->AddComponent<engine::Button>();
    return balloon;
}

engine::CircleCollider2D* AddTouchCollider(engine::GameObject* root) {
    auto* collider = root->AddComponent<engine::CircleCollider2D>();
    collider->SetRadius(0.5f);
    // Starts switched off, so the staff can't be touched through it until something enables it.
    collider->SetEnabled(false);
    return collider;
}

// The kind's class with its work behaviour; none for an unknown kind.
StaffObject* AddKind(const StaffTemplateParams& params, engine::GameObject* root) {
    // Kinds with a work behaviour of their own get that component next to the class; StaffObject
    // later reaches it through the behaviour container. Delivery, aquarium and fishing staff get
    // none here, but have their balloon, collider, menu or camera fields filled instead. A new
    // kind needs a branch here, or Build rejects it.
    const std::string& kind = params.kind;
    if (kind == CleaningStaff::TypeName) {
        root->AddComponent<CleanUp>();
        return root->AddComponent<CleaningStaff>();
    }
    if (kind == CollectionStaff::TypeName) {
        root->AddComponent<CollectPayment>();
        return root->AddComponent<CollectionStaff>();
    }
    if (kind == SecurityStaff::TypeName) {
        root->AddComponent<KickOut>();
        auto* staff = root->AddComponent<SecurityStaff>();
        staff->balloon = AddBalloon(root);
        return staff;
    }
    if (kind == DeliveryStaff::TypeName) {
        auto* staff = root->AddComponent<DeliveryStaff>();
        staff->balloon = AddBalloon(root);
        staff->touchCollider = AddTouchCollider(root);
        // A param left out keeps the default 0, so the category with that value is used.
        staff->_category = static_cast<DeliveryOrder::Category>(params.category);
        return staff;
    }
    if (kind == AquariumInformationStaff::TypeName) {
        auto* staff = root->AddComponent<AquariumInformationStaff>();
        staff->goMenu = engine::GameObject::Create("Menu", root);
        return staff;
    }
    if (kind == FishingStaff::TypeName) {
        auto* staff = root->AddComponent<FishingStaff>();
        staff->balloon = AddBalloon(root);
        staff->touchCollider = AddTouchCollider(root);
        auto* focus = engine::GameObject::Create("FocusCamera", root);
        // Being a child, the camera point follows the staff, 1 unit above it and 10 units towards
        // negative z.
        focus->transform().SetLocalPosition({0.0f, 1.0f, -10.0f});
        staff->trFocusCamera = &focus->transform();
        staff->focusSize = 2.5f;
        return staff;
    }
    if (kind == FlowerWorkbenchStaff::TypeName) {
        root->AddComponent<TrimFlowers>();
        return root->AddComponent<FlowerWorkbenchStaff>();
    }
    if (kind == OrderProcessingStaff::TypeName) {
        root->AddComponent<OrderReceive>();
        return root->AddComponent<OrderProcessingStaff>();
    }
    if (kind == PromoteStaff::TypeName) {
        root->AddComponent<SalesPromotion>();
        return root->AddComponent<PromoteStaff>();
    }
    return nullptr;
}

} // namespace

engine::GameObject* StaffBuilder::Build(const engine::JsonValue& json, engine::GameObject* parent) {
    const engine::JsonResult<StaffTemplateParams> read =
        engine::Json::FromJsonValue<StaffTemplateParams>(json, engine::JsonMode::Strict);
    // Thrown before an object is created, so bad params leave nothing behind in the scene.
    if (!read.ok())
        throw std::runtime_error("Staff template params are not readable");
    const StaffTemplateParams& params = read.value;

    // The batch lives until Build ends, so creating the objects and filling in their fields both
    // happen within its scope.
    engine::SpawnBatch batch;
    auto* root = engine::GameObject::Create("Staff", parent);
    root->SetTag(params.tag);
    root->SetLayer(engine::LayerMask::NameToLayer("Touchable"));
    auto* renderer = root->AddComponent<engine::SpriteRenderer>();
    renderer->SetSortingLayerName("Character");
    root->AddComponent<engine::SpriteLibrary>();
    root->AddComponent<engine::SpriteResolver>();
    auto* animator = root->AddComponent<engine::Animator>();
    if (!params.animator.empty())
        animator->SetController(params.animator);
    auto* states = root->AddComponent<Vantor::Animation::AnimationStateController>();
    states->animationStates = AnimationStates();
    root->AddComponent<Vantor::PathFinding::PathFinder>();
    // Added for each kind, standing ones included; MovableStaff looks it up by its handle id for
    // every walk.
    root->AddComponent<MoveToTarget>();

    StaffObject* staff = AddKind(params, root);
    if (staff == nullptr)
        throw std::runtime_error(engine::Format("Staff template names no staff kind: '{0}'", params.kind));
    root->AddComponent<SpriteComponentSet>();
    // StaffObject::Awake searches for a container only if this field is still null.
    staff->behaviors = root->AddComponent<BehaviorContainer>();
    staff->goBreakTime = engine::GameObject::Create("BreakTime", root);
    // Hidden until ShowBreakMarker turns it on.
    staff->goBreakTime->SetActive(false);
    // The cast is null for kinds without wander points, whose codes are then dropped. Order and
    // repeats are kept, so a code listed twice takes up two slots in the draw.
    if (auto* movable = dynamic_cast<MovableStaff*>(staff))
        for (const int code : params.moveAroundPlacements)
            movable->moveAroundPlacements.push_back(static_cast<Placement::Code>(code));
    return root;
}
