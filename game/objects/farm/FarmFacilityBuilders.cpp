/*
 * Assembles farm facilities in code. AddFacility matches the layout's class name, adds that
 * component to the given object, hangs the parts on child objects and wires them into the
 * component's fields. Balloons, gauges, watering cans and products are deactivated once wired, so
 * their owner must activate them before they can be seen. A name that matches no farm kind leaves
 * the object untouched.
 */
#include "game/objects/farm/FarmFacilityBuilders.h"

#include "game/objects/BaseBalloon.h"
#include "game/objects/SpriteComponentSet.h"
#include "game/objects/farm/FAProduct.h"
#include "game/objects/farm/FoodBowlObject.h"
#include "game/objects/farm/GrowingPlantObject.h"
#include "game/objects/farm/HarvestObject.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/sprite/SpriteLibrary.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/sprite/SpriteResolver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "vantor/Localization/LocalizationTable.h"
#include "vantor/UI/UIGuage.h"

namespace {

using Vantor::Localization::LocalizationData;
using Vantor::Localization::LocalizationTable;

// The offset is local to the parent, so the part moves along with the facility.
engine::GameObject* Child(const char* name, engine::GameObject& parent, float x, float y) {
    auto* go = engine::GameObject::Create(name, &parent);
    go->transform().SetLocalPosition({x, y, 0.0f});
    return go;
}

// A fill bar under the facility, hidden until a countdown runs.
Vantor::UI::UIGuage* AddGauge(engine::GameObject& parent) {
    auto* go = Child("Gauge", parent, 0.0f, -0.3f);
    go->AddComponent<engine::RectTransform>();
    auto* image = go->AddComponent<engine::Image>();
    image->SetSprite("ui/facility/gauge_fill");
    auto* gauge = go->AddComponent<Vantor::UI::UIGuage>();
    // The gauge fills this image, so the two must be linked before the gauge is first updated.
    gauge->imgGuage = image;
    go->SetActive(false);
    return gauge;
}

engine::GameObject* AddWateringCan(engine::GameObject& parent) {
    auto* go = Child("WateringCan", parent, 0.6f, 1.2f);
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite("world/facility/watering_can");
    // The can and the flying crop share this sorting layer, where the crop's order of 1 in flight
    // draws it over sprites of order 0.
    renderer->SetSortingLayerName("FacilityFront");
    go->SetActive(false);
    return go;
}

// The crop that flies from the harvester to the storehouse, drawn through a sprite set of its own.
FAProduct* AddProduct(engine::GameObject& parent) {
    auto* go = Child("FAProduct", parent, 0.0f, 0.5f);
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    // No sprite is set here: the crop's look comes from the sprite library that
    // FAProduct::Initialize loads.
    renderer->SetSortingLayerName("FacilityFront");
    go->AddComponent<engine::SpriteLibrary>();
    go->AddComponent<engine::SpriteResolver>();
    auto* set = go->AddComponent<SpriteComponentSet>();
    auto* product = go->AddComponent<FAProduct>();
    // FAProduct reaches its renderer and library through this set; without it, neither the look
    // nor the draw order could be changed.
    product->spriteSets = {set};
    go->SetActive(false);
    return product;
}

} // namespace

// The height is in the parent's local units. The button sits on the balloon object itself, so it
// is inactive for as long as the balloon is.
BaseBalloon* FarmFacilityBuilders::AddBalloon(engine::GameObject& parent, float height) {
    auto* go = Child("Balloon", parent, 0.0f, height);
    BaseBalloon::AddWorldCanvas(*go, {0.8f, 0.8f});
    go->AddComponent<engine::Image>();
    auto* animator = go->AddComponent<engine::Animator>();
    animator->SetController("Balloon");
    auto* balloon = go->AddComponent<BaseBalloon>();
    balloon->btn = go->AddComponent<engine::Button>();
    balloon->animator = animator;
    go->SetActive(false);
    return balloon;
}

FacilityObject* FarmFacilityBuilders::AddFacility(engine::GameObject& go, std::string_view className) {
    if (className == GrowingPlantObject::ClassName) {
        auto* plant = go.AddComponent<GrowingPlantObject>();
        plant->balloon = AddBalloon(go, 1.6f);
        plant->goWateringCan = AddWateringCan(go);
        plant->localNotification = LocalizationData(LocalizationTable::System, "Message/GrowingPlant/Supply");
        return plant;
    }
    if (className == HarvestObject::ClassName) {
        auto* harvester = go.AddComponent<HarvestObject>();
        harvester->balloon = AddBalloon(go, 1.6f);
        // Being a child of the balloon, the icon appears and disappears with it. Its image is also
        // disabled on its own, so the balloon can be shown without a crop in it.
        auto* icon = Child("Icon", harvester->balloon->gameObject(), 0.0f, 0.1f);
        icon->AddComponent<engine::RectTransform>()->SetSizeDelta({0.5f, 0.5f});
        harvester->baloonIcon = icon->AddComponent<engine::Image>();
        harvester->baloonIcon->SetEnabled(false);
        harvester->guage = AddGauge(go);
        harvester->goWateringCan = AddWateringCan(go);
        harvester->faProduct = AddProduct(go);
        harvester->localWaterNotification = LocalizationData(LocalizationTable::System, "Message/Harvester/Water");
        return harvester;
    }
    if (className == FoodBowlObject::ClassName) {
        auto* bowl = go.AddComponent<FoodBowlObject>();
        bowl->guage = AddGauge(go);
        return bowl;
    }
    // Nothing has been added to the object at this point, so the caller may still build another
    // kind on it.
    return nullptr;
}
