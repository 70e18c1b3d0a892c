/*
 * Runs one showing of the menu for a single layout slot. Show stores the slot code and the finish
 * callback; a button click or a touch ending elsewhere then acts on that slot through the facility
 * storage and the world manager. Both buttons and the outside touch end in Hide, which saves,
 * deactivates the object and passes its instance id to the callback. The handlers return at once
 * when the menu is not shown, so a late event cannot act on a slot already finished with.
 */
#include "game/objects/facility/LayoutMenu.h"

#include "game/data/AppDataManager.h"
#include "game/objects/facility/FacilityObject.h"
#include "game/objects/facility/IReleaseCheckedFacility.h"
#include "game/scenes/world/WorldManager.h"

#include "engine/core/GameObject.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "vantor/Input/InputController.h"

#include <string>
#include <utility>

namespace {

// Null until both the data manager and its storages exist, so callers test the result before
// writing.
FacilityStorage* Facilities() {
    AppDataManager* app = AppDataManager::Instance();
    return app && app->Storages() ? &app->Storages()->Facility() : nullptr;
}

void SaveNow() {
    if (AppDataManager* app = AppDataManager::Instance())
        app->Save(false);
}

// Empties the slot once the player confirms; the storage's layout event then reloads it.
void ConfirmRelease(const std::string& text, int layoutCode) {
    // The slot code is captured by value and the storage is looked up when the answer comes,
    // because the menu has closed by then and may be serving another slot.
    FacilityObject::OpenConfirm(text, [layoutCode] {
        if (FacilityStorage* facilities = Facilities())
            facilities->SetFacility(static_cast<FacilityLayout::Code>(layoutCode), 0);
    });
}

} // namespace

void LayoutMenu::Awake() {
    TransformObject::Awake();
    if (Vantor::UI::UIButtonEvent* flip = btnFlip.Get())
        flip->onClick.Subscribe([this] { OnClickFlip(); });
    if (Vantor::UI::UIButtonEvent* release = btnRelase.Get())
        release->onClick.Subscribe([this] { OnClickRelease(); });
    BindWhileEnabled(InputController::OnPrimaryContactEnd, [this](engine::Vector2 p) { OnClickOutside(p); });
}

void LayoutMenu::Show(int facilityLayoutCode, engine::Vector3 position, FinishCallback cbFinish) {
    _facilityLayoutCode = facilityLayoutCode;
    transform().SetPosition(position);
    _cbFinish = std::move(cbFinish);
    _isShown = true;
    gameObject().SetActive(true);
}

void LayoutMenu::Hide() {
    if (!_isShown)
        return;
    // Cleared first, so a Hide reached again while saving, deactivating or calling back returns at
    // once.
    _isShown = false;
    SaveNow();
    gameObject().SetActive(false);
    // Moved to a local and the member emptied before the call, so that a callback which shows the
    // menu again keeps the new callback it sets.
    FinishCallback cbFinish = std::move(_cbFinish);
    _cbFinish = nullptr;
    if (cbFinish)
        cbFinish(InstanceID());
}

void LayoutMenu::OnClickOutside(engine::Vector2 /*screenPosition*/) {
    if (!_isShown)
        return;
    // A touch that ends on a button also arrives here. Closing then would clear the shown flag,
    // and the button's own handler would drop the click.
    const bool pressing = (btnFlip && btnFlip->IsButtonPressed()) || (btnRelase && btnRelase->IsButtonPressed());
    if (!pressing)
        Hide();
}

void LayoutMenu::OnClickFlip() {
    if (!_isShown)
        return;
    const auto code = static_cast<FacilityLayout::Code>(_facilityLayoutCode);
    if (FacilityStorage* facilities = Facilities()) {
        // The flip the storage returns is the one passed to the world, so the record and the
        // displayed facility agree.
        const bool flip = facilities->SetLayoutFlip(code);
        if (WorldManager* world = WorldManager::Instance())
            world->FlipFacility(_facilityLayoutCode, flip);
    }
    Hide();
}

void LayoutMenu::OnClickRelease() {
    if (!_isShown)
        return;
    WorldManager* world = WorldManager::Instance();
    // With no world or no facility in the slot the kind is None, which skips the busy check and
    // releases directly.
    FacilityObject* facility = world ? world->GetFacility(_facilityLayoutCode) : nullptr;
    const Facility::Kind kind = facility ? facility->Kind() : Facility::Kind::None;
    engine::Log::Warning(engine::Format("{0}::{1}: _facilityLayoutCode({2}), kind({3})", ClassName, "OnClickRelease",
                                        _facilityLayoutCode, static_cast<int>(kind)));
    AppDataManager* app = AppDataManager::Instance();
    const LocalizationDataTable* texts = app && app->Tables() ? &app->Tables()->LocalData() : nullptr;

    // A bowl or a harvester that is still busy is released only after the player confirms. One that is not of its
    // own class yet holds nothing, so it goes at once.
    const auto* bowl = kind == Facility::Kind::FoodBowl ? dynamic_cast<const IFoodBowl*>(facility) : nullptr;
    const auto* harvester = kind == Facility::Kind::Harvester ? dynamic_cast<const IHarvester*>(facility) : nullptr;
    if (kind == Facility::Kind::FoodBowl || kind == Facility::Kind::Harvester) {
        const bool isBowl = kind == Facility::Kind::FoodBowl;
        const bool isEmpty = isBowl ? !bowl || bowl->IsEmptyBowl() : !harvester || harvester->IsEmptyHarvester();
        engine::Log::Warning(engine::Format("{0}::{1}: {2}({3})", ClassName, "OnClickRelease",
                                            isBowl ? "IsEmptyBowl" : "IsEmptyHarvester", isEmpty));
        if (!isEmpty) {
            std::string question;
            // The facility cannot be null here, since a bowl or harvester kind was read from it.
            // Without tables the question stays empty, but confirmation is still asked.
            if (texts)
                question =
                    isBowl ? texts->ReleaseBowl(facility->LocalName()) : texts->ReleaseHarvester(facility->LocalName());
            ConfirmRelease(question, _facilityLayoutCode);
            Hide();
            return;
        }
    }
    // The slot is emptied before Hide because Hide saves.
    ReleaseNow();
    Hide();
}

void LayoutMenu::ReleaseNow() {
    const engine::Vector3 position = transform().Position();
    if (FacilityStorage* facilities = Facilities())
        facilities->SetFacility(static_cast<FacilityLayout::Code>(_facilityLayoutCode), 0);
    if (WorldManager* world = WorldManager::Instance())
        world->PlayEffect(std::string(WorldManager::FXSET_DISAPPEAR), position);
}
