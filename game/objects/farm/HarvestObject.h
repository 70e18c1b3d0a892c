#pragma once

#include "game/objects/facility/FacilityObject.h"
#include "game/objects/facility/IReleaseCheckedFacility.h"

#include "engine/core/Handle.h"
#include "engine/routine/RoutineHandle.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/UI/UIGuage.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class BaseBalloon;
class FAProduct;
namespace engine {
class Image;
}

// A farm plot that grows one crop per harvest. The harvest popup starts it (and takes the cost); the crop then grows
// in two phases of half its required time each, with one watering in between, and the player collects it: the crop
// flies to the storehouse and is added to the area products. A running phase is stored every few seconds and only
// counts while the game runs.
class HarvestObject : public FacilityObject, public IHarvester {
public:
    static constexpr std::string_view ClassName = "HarvestObject";
    static constexpr std::string_view SPRITE_CATEGORY_STEP_1 = "Step_1";
    static constexpr std::string_view SPRITE_CATEGORY_STEP_2 = "Step_2";
    static constexpr std::string_view SPRITE_CATEGORY_STEP_3 = "Step_3";
    static constexpr std::string_view SPRITE_CATEGORY_STEP_4 = "Step_4";

    enum class Flow : int { None = 0, Step_1 = 1, Step_2 = 2, Step_3 = 3, Step_4 = 4 };

    // Authored.
    std::string waterSprite = "icon/facility/harvest_water";
    std::string completeSprite = "icon/facility/harvest_ready";
    engine::Handle<Vantor::UI::UIGuage> guage;
    FAProduct* faProduct = nullptr;
    BaseBalloon* balloon = nullptr;
    engine::Image* baloonIcon = nullptr;
    engine::GameObject* goWateringCan = nullptr;
    Vantor::Localization::LocalizationData localWaterNotification;
    int saveTimeInterval = 10;
    int wateringCanShowTime = 5;

    bool Load(const FacilityLayoutTableUnit& tbLayoutUnit, int facilityID, engine::Vector2 position,
              bool flip) override;
    void Initialize(float movingSpeed) override;
    void Release() override;
    bool IsTouchableState() const override { return true; }
    void OnInputTap(engine::Vector2 screenPosition) override;

    void OnClickBalloon();
    // The harvest popup's start, after it has taken the cost: grows `id` at `grade`.
    void OnClickHarvestStart(int id, int grade);
    void SetFlow(Flow flow);
    void NextFlow();
    void SaveStorage(float remainTime);
    void ShowWateringCan();
    void HideWateringCan();

    bool IsEmptyHarvester() const override { return _currentFlow == Flow::Step_1; }
    Flow CurrentFlow() const { return _currentFlow; }
    int HarvesterProductID() const { return _harvesterProductID; }
    int HarvesterGrade() const { return _harversterGrade; }
    float RequiredTime() const { return _requiredTime; }
    bool IsGrowing() const { return _growthWait.IsRunning(); }
    bool IsAsking() const;

private:
    // Stores the slot empty at the first step, the product kept: a harvester put away or exchanged comes back empty.
    void StoreEmpty();
    void RunFlow(Flow flow);
    void Step_1();
    void Step_2();
    void Step_3();
    void Step_4();
    void StartGrowthWait(std::function<void()> onEnd);
    void Water();
    void Collect();
    float HarvestTimeOf(int productID, int grade) const;
    std::int64_t OutputOf(int productID, int grade) const;
    engine::Routine SetFlowRoutine(Flow flow);
    engine::Routine GrowthWaitRoutine(float maxTime, float remaining, std::function<void()> onEnd);
    engine::Routine WateringCanRoutine();
    void ShowCategory(std::string_view category);
    void HideGauge();
    void HideBalloonIcon();

    std::vector<std::function<void()>> _flows;
    Flow _currentFlow = Flow::None;
    float _requiredTime = 0.0f;
    float _remainingTime = 0.0f;
    int _harvesterProductID = 0;
    int _harversterGrade = 0;
    engine::RoutineHandle _growthWait;
    engine::RoutineHandle _wateringCan;
};
