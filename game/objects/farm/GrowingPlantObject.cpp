/*
 * Runs a plant's supply cycle from the growth record stored under its layout code. Initialize
 * draws the current step and starts a check routine, which ends once it has shown the balloon or
 * found the last step. A tap or balloon click opens a confirm popup; a yes leads to Supply, which
 * updates the record, hides the balloon, shows the watering can and starts a new check. The sprite
 * follows later, when the can hides. The can's timer and the check have separate handles, so
 * restarting one leaves the other running.
 */
#include "game/objects/farm/GrowingPlantObject.h"

#include "game/objects/BaseBalloon.h"
#include "game/objects/SpriteComponentSet.h"
#include "game/objects/farm/FarmStorages.h"
#include "game/scenes/IPlayUIManager.h"
#include "game/tables/GrowableFacilityTableUnit.h"

#include "engine/core/GameObject.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "vantor/Time/TimeManager.h"
#include "vantor/UI/UIConfirmPanel.h"

#include <any>

// Null when the slot has no row or its row is not a growable one; the callers then do nothing.
const GrowableFacilityTableUnit* GrowingPlantObject::GrowableUnit() const {
    return dynamic_cast<const GrowableFacilityTableUnit*>(TableUnit().get());
}

bool GrowingPlantObject::Load(const FacilityLayoutTableUnit& tbLayoutUnit, int facilityID, engine::Vector2 position,
                              bool flip) {
    if (balloon) {
        balloon->Initialize([this] { OnClickBalloon(); });
        balloon->SetButtonSprite(sprNutrient);
        balloon->Hide();
    }
    HideWateringCan();
    return FacilityObject::Load(tbLayoutUnit, facilityID, position, flip);
}

void GrowingPlantObject::Initialize(float movingSpeed) {
    FacilityObject::Initialize(movingSpeed);
    SetSpriteToStep();
    StartSupplyCheck();
}

void GrowingPlantObject::Release() {
    if (_supplyCheck.IsRunning())
        StopRoutine(_supplyCheck);
    _supplyCheck.Reset();
    FacilityObject::Release();
    if (balloon)
        balloon->Hide();
    HideWateringCan();
}

void GrowingPlantObject::SetSpriteToStep() {
    const GrowableFacilityTableUnit* unit = GrowableUnit();
    const FacilityStorage* facilities = FarmStorages::Facility();
    if (!unit || !facilities)
        return;
    // A slot with no stored growth is drawn at step 0.
    const FacilityStorage::Growth* growth = facilities->GetGrowthData(LayoutCode());
    const Facility::GrowthStep* step = unit->GetGrowthStep(growth ? growth->growthStep : 0);
    if (!step)
        return;
    if (SpriteComponentSet* main = MainSpriteSet())
        main->SetCategoryAndLabel(step->spriteCategoryName, std::string(SpriteComponentSet::SPRITE_DEFAULT_LABEL));
}

void GrowingPlantObject::StartSupplyCheck() {
    if (_supplyCheck.IsRunning())
        StopRoutine(_supplyCheck);
    _supplyCheck = StartRoutine(SupplyCheckRoutine());
}

engine::Routine GrowingPlantObject::SupplyCheckRoutine() {
    const GrowableFacilityTableUnit* unit = GrowableUnit();
    const FacilityStorage* facilities = FarmStorages::Facility();
    if (!unit || !facilities)
        co_return;
    const FacilityStorage::Growth* record = facilities->GetGrowthData(LayoutCode());
    // Copied, so the loop below measures against the supply time read here. A later supply is
    // noticed because Supply starts a new check.
    const FacilityStorage::Growth growth = record ? *record : FacilityStorage::Growth{};
    const int code = static_cast<int>(LayoutCode());
    engine::Log::Warning(
        engine::Format("{0}::{1}: code={2}. growthStep={3}", ClassName, "SupplyCheck", code, growth.growthStep));
    const Facility::GrowthStep* step = unit->GetGrowthStep(growth.growthStep);
    if (!step)
        co_return;
    if (step->IsMaxStep()) {
        engine::Log::Warning(engine::Format("{0}::{1}: code={2}. Max Level!!!", ClassName, "SupplyCheck", code));
        co_return;
    }
    for (;;) {
        // Strictly more than the interval: a supply exactly one interval ago does not ask yet.
        const std::int64_t now = Vantor::TimeUtility::TimeManager::CurrentTimeStamp_Sec();
        // With an interval of 600 and a supply at 1000, the balloon stays hidden at 1600 and shows
        // at the first poll from 1601 on, up to about supplyCheckInterval seconds late.
        if (now - growth.supplyTimeStamp > step->supplyInterval) {
            if (balloon)
                balloon->Show();
            _supplyCheck.Reset();
            co_return;
        }
        co_await engine::WaitForSeconds(static_cast<double>(supplyCheckInterval));
    }
}

bool GrowingPlantObject::IsAskingForSupply() const {
    return balloon != nullptr && balloon->isActiveAndEnabled();
}

void GrowingPlantObject::OnInputTap(engine::Vector2 /*screenPosition*/) {
    if (IsAskingForSupply())
        OnClickBalloon();
}

void GrowingPlantObject::OnClickBalloon() {
    PlaySound(Vantor::Sound::MusicBox::SfxType::DefaultTouch);
    IPlayUIManager* ui = IPlayUIManager::Instance();
    if (!ui)
        return;
    // The popup may be answered after the plant is gone; the handle then gives null and the answer
    // is dropped.
    engine::Handle<GrowingPlantObject> self(this);
    ui->OpenSpriteConfirm(sprNutrient, 0, "", localNotification.GetLocalizedString(), "", "",
                          [self](const std::any& results) {
                              const auto* answer = std::any_cast<Vantor::UI::UIConfirmPanel::Results>(&results);
                              if (GrowingPlantObject* plant = self.Get(); plant && answer && answer->isConfirm)
                                  plant->Supply();
                          });
}

void GrowingPlantObject::Supply() {
    if (!IsValid())
        return;
    // The record must change before StartSupplyCheck below, which reads the supply time once. In
    // the other order the new check could still see the old time and show the balloon again.
    if (FacilityStorage* facilities = FarmStorages::Facility())
        facilities->SupplyGrowthItems(LayoutCode());
    if (balloon)
        balloon->Hide();
    ShowWateringCan();
    StartSupplyCheck();
}

void GrowingPlantObject::ShowWateringCan() {
    if (goWateringCan)
        goWateringCan->SetActive(true);
    // A second supply while the can is out restarts its time instead of letting the first timer
    // hide it early.
    if (_wateringCan.IsRunning())
        StopRoutine(_wateringCan);
    _wateringCan = StartRoutine(WateringCanRoutine());
}

engine::Routine GrowingPlantObject::WateringCanRoutine() {
    co_await engine::WaitForSeconds(static_cast<double>(wateringCanShowTime));
    // Cleared first, or HideWateringCan could find this very routine still running and try to stop
    // it from inside.
    _wateringCan.Reset();
    HideWateringCan();
}

void GrowingPlantObject::HideWateringCan() {
    if (_wateringCan.IsRunning())
        StopRoutine(_wateringCan);
    _wateringCan.Reset();
    if (goWateringCan)
        goWateringCan->SetActive(false);
    // The can hides as the plant shows the step a supply may have grown it to.
    SetSpriteToStep();
}
