/*
 * Fills the builder registry with the staff kinds and their work behaviours, so that a template
 * can name them by string. The behaviours need nothing beyond their component, while the kinds
 * share one path: read the template's params, add the kind's component, let an optional step
 * attach the extras of that kind, then add the break marker and the grade stars. Registration
 * itself builds nothing; it only stores lambdas, which do this work for each object built later.
 */
#include "game/objects/staff/StaffTemplates.h"

#include "game/objects/BaseBalloon.h"
#include "game/objects/WorldObjectBuilders.h"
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

#include "engine/core/GameObject.h"
#include "engine/json/Json.h"
#include "engine/json/JsonRecord.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// The params of the staff templates that the kinds read beside the generic ones.
struct StaffParams {
    // Raw integer codes, cast to Placement::Code while the object is built; kinds not derived from
    // MovableStaff ignore them.
    std::vector<int> moveAroundPlacements;
    // Only the DeliveryStaff registration looks at this number; 0 is its default.
    int category = 0;

    // The member names serve as the keys looked up in the JSON, so renaming a member also changes
    // what the templates have to say.
    ENGINE_RECORD(StaffParams, moveAroundPlacements, category)
};

// Params that are not a JSON object, such as null, are read as an empty object, so a kind without
// params needs no special case in its template.
StaffParams ReadParams(std::string_view kind, const engine::JsonValue& params) {
    engine::JsonResult<StaffParams> read =
        engine::Json::FromJsonValue<StaffParams>(params.is_object() ? params : engine::JsonValue::object());
    // Errors are logged under the kind's name but do not stop the build: the caller goes on with
    // the record that came back.
    for (const std::string& error : read.errors)
        engine::Log::Error(engine::Format("{0}::{1}: {2}", kind, "Build", error));
    return read.value;
}

// Hangs the balloon on the member as a child, 1.2 units above its origin, so it follows wherever
// the member goes. The kind keeps the returned pointer.
BaseBalloon* AddBalloon(engine::GameObject& root) {
    auto* object = engine::GameObject::Create("Balloon", &root);
    object->transform().SetLocalPosition({0.0f, 1.2f, 0.0f});
    BaseBalloon::AddWorldCanvas(*object, {0.8f, 0.8f});
    object->AddComponent<engine::Image>();
    auto* balloon = object->AddComponent<BaseBalloon>();
    // The button sits on the same object as the balloon and is handed over here, since no authored
    // template fills the field.
    balloon->btn = object->AddComponent<engine::Button>();
    return balloon;
}

// Off until the kind's touchable state switches it on.
engine::CircleCollider2D* AddTouchCollider(engine::GameObject& root) {
    // A radius of 0.5 makes the touch area one unit across before any scaling.
    auto* collider = root.AddComponent<engine::CircleCollider2D>();
    collider->SetRadius(0.5f);
    collider->SetEnabled(false);
    return collider;
}

// Registers a kind: its class, what `addParts` gives it, then the break marker (hidden until a break) and, for a
// moving kind, its wander points.
template <class TStaff>
void RegisterKind(std::string_view name,
                  std::function<void(TStaff&, engine::GameObject&, const StaffParams&)> addParts = {}) {
    // The lambda outlives this call and copies the string_view, not its text, so `name` must point
    // at storage that lasts; the callers pass the static TypeName members.
    WorldObjectBuilders::RegisterClass(
        std::string(name),
        [name, addParts](engine::GameObject& object, const engine::JsonValue& json) -> engine::Component* {
            // Read anew for each object, because two templates of the same kind may carry
            // different params.
            const StaffParams params = ReadParams(name, json);
            // The component has to exist before `addParts` runs, as that step writes straight into
            // its fields.
            auto* staff = object.AddComponent<TStaff>();
            // Kinds registered without a second argument hold an empty function, and calling one
            // would throw.
            if (addParts)
                addParts(*staff, object, params);
            staff->goBreakTime = engine::GameObject::Create("BreakTime", &object);
            // The grade's stars just below the feet, over the member's own picture.
            engine::GameObject* grade = engine::GameObject::Create("GradeMark", &object);
            grade->transform().SetLocalPosition({0.0f, -0.08f, 0.0f});
            auto* mark = grade->AddComponent<engine::SpriteRenderer>();
            mark->SetSortingLayerName("Character");
            mark->SetSortingOrder(1);
            staff->gradeMark = engine::Handle<engine::SpriteRenderer>(mark);
            staff->goBreakTime->SetActive(false);
            // The check is made at compile time because a kind not derived from MovableStaff need
            // not have a moveAroundPlacements member at all. Codes are appended in template order:
            // [3, 7] adds code 3, then code 7.
            if constexpr (std::is_base_of_v<MovableStaff, TStaff>)
                for (const int code : params.moveAroundPlacements)
                    staff->moveAroundPlacements.push_back(static_cast<Placement::Code>(code));
            return staff;
        });
}

} // namespace

void StaffTemplates::RegisterClasses() {
    WorldObjectBuilders::RegisterClass<CleanUp>(std::string(CleanUp::TypeName));
    WorldObjectBuilders::RegisterClass<CollectPayment>(std::string(CollectPayment::TypeName));
    WorldObjectBuilders::RegisterClass<KickOut>(std::string(KickOut::TypeName));
    WorldObjectBuilders::RegisterClass<OrderReceive>(std::string(OrderReceive::TypeName));
    WorldObjectBuilders::RegisterClass<SalesPromotion>(std::string(SalesPromotion::TypeName));
    WorldObjectBuilders::RegisterClass<TrimFlowers>(std::string(TrimFlowers::TypeName));

    RegisterKind<CleaningStaff>(CleaningStaff::TypeName);
    RegisterKind<CollectionStaff>(CollectionStaff::TypeName);
    // This kind gets a balloon but no touch collider, unlike the courier and the angler below.
    RegisterKind<SecurityStaff>(SecurityStaff::TypeName, [](SecurityStaff& staff, engine::GameObject& root,
                                                            const StaffParams&) { staff.balloon = AddBalloon(root); });
    RegisterKind<DeliveryStaff>(DeliveryStaff::TypeName,
                                [](DeliveryStaff& staff, engine::GameObject& root, const StaffParams& params) {
                                    staff.balloon = AddBalloon(root);
                                    staff.touchCollider = AddTouchCollider(root);
                                    // The number is cast as it stands, so a template with category
                                    // 2 gives the enumerator whose value is 2.
                                    staff._category = static_cast<DeliveryOrder::Category>(params.category);
                                });
    RegisterKind<AquariumInformationStaff>(
        AquariumInformationStaff::TypeName,
        [](AquariumInformationStaff& staff, engine::GameObject& root, const StaffParams&) {
            staff.goMenu = engine::GameObject::Create("Menu", &root);
        });
    RegisterKind<FishingStaff>(FishingStaff::TypeName,
                               [](FishingStaff& staff, engine::GameObject& root, const StaffParams&) {
                                   staff.balloon = AddBalloon(root);
                                   staff.touchCollider = AddTouchCollider(root);
                                   auto* focus = engine::GameObject::Create("FocusCamera", &root);
                                   // As a child, the focus point moves with the angler: one
                                   // standing at (4, 2, 0) with an unscaled root puts it at (4, 3,
                                   // -10).
                                   focus->transform().SetLocalPosition({0.0f, 1.0f, -10.0f});
                                   staff.trFocusCamera = &focus->transform();
                                   staff.focusSize = 2.5f;
                               });
    RegisterKind<FlowerWorkbenchStaff>(FlowerWorkbenchStaff::TypeName);
    RegisterKind<OrderProcessingStaff>(OrderProcessingStaff::TypeName);
    RegisterKind<PromoteStaff>(PromoteStaff::TypeName);
}
