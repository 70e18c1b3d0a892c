#pragma once

#include "game/objects/facility/FacilityObject.h"

#include "engine/core/Handle.h"
#include "engine/routine/RoutineHandle.h"
#include "vantor/Localization/LocalizationData.h"

#include <string>
#include <string_view>

class BaseBalloon;
struct GrowableFacilityTableUnit;

// A plant that asks, through a balloon over it, for a nutrient supply whenever its growth step's supply interval has
// passed since the last supply, and grows to its next step after enough supplies. Its progress is the slot's stored
// growth record, measured against the wall clock, so it keeps growing while the game is closed.
class GrowingPlantObject : public FacilityObject {
public:
    static constexpr std::string_view ClassName = "GrowingPlantObject";

    // Authored.
    std::string sprNutrient = "icon/facility/nutrient";
    BaseBalloon* balloon = nullptr;
    engine::GameObject* goWateringCan = nullptr;
    int supplyCheckInterval = 60;
    int wateringCanShowTime = 5;
    Vantor::Localization::LocalizationData localNotification;

    bool Load(const FacilityLayoutTableUnit& tbLayoutUnit, int facilityID, engine::Vector2 position,
              bool flip) override;
    void Initialize(float movingSpeed) override;
    void Release() override;
    bool IsTouchableState() const override { return true; }
    void OnInputTap(engine::Vector2 screenPosition) override;

    void OnClickBalloon();
    void SetSpriteToStep();
    void ShowWateringCan();
    void HideWateringCan();

    bool IsAskingForSupply() const;
    bool IsCheckingSupply() const { return _supplyCheck.IsRunning(); }

private:
    const GrowableFacilityTableUnit* GrowableUnit() const;
    void StartSupplyCheck();
    void Supply();
    engine::Routine SupplyCheckRoutine();
    engine::Routine WateringCanRoutine();

    engine::RoutineHandle _supplyCheck;
    engine::RoutineHandle _wateringCan;
};
