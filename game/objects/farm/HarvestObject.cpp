/*
 * Moves one crop through a loop of flow steps: empty, growing, growing again after watering, ripe.
 * SetFlow switches a frame later and runs the step's function from _flows; each step first stores
 * itself, so the slot's record follows the flow and Initialize can resume from it. Steps 2 and 3
 * share one countdown routine and differ in how it ends: the first shows the water balloon and
 * waits for a confirmed click, the second moves on by itself. Collect pays out and sets step 1
 * again. _requiredTime is a phase's full length, _remainingTime the point it starts from.
 */
#include "game/objects/farm/HarvestObject.h"

#include "game/objects/BaseBalloon.h"
#include "game/objects/SpriteComponentSet.h"
#include "game/objects/farm/FAProduct.h"
#include "game/objects/farm/FarmStorages.h"
#include "game/scenes/CumulativeParameters.h"
#include "game/scenes/IPlayUIManager.h"
#include "game/scenes/ParameterCalculator.h"
#include "game/scenes/VisitMode.h"
#include "game/scenes/world/WorldManager.h"
#include "game/tables/AreaProductTableUnit.h"
#include "game/tables/LocalizationDataTable.h"
#include "game/tables/TableContainer.h"
#include "game/tables/defines/FacilityLayout.h"

#include "engine/core/GameObject.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Image.h"
#include "vantor/UI/UIConfirmPanel.h"

#include <any>
#include <cmath>
#include <utility>

namespace {

TableContainer* Tables() {
    AppDataManager* app = AppDataManager::Instance();
    return app ? app->Tables() : nullptr;
}

// Null when the tables, the product's row or the grade is not there; time and output are then
// worked out from 0.
const AreaProduct::Grade* GradeOf(int productID, int grade) {
    TableContainer* tables = Tables();
    const auto row = tables ? tables->AreaProduct().GetUnit(productID) : nullptr;
    return row ? row->GetGradeData(grade) : nullptr;
}

} // namespace

bool HarvestObject::Load(const FacilityLayoutTableUnit& tbLayoutUnit, int facilityID, engine::Vector2 position,
                         bool flip) {
    // Another row put in the slot takes the place of this one: its crop is forfeit, as when it is put away.
    if (IsValid() && TableUnit()->id != facilityID)
        StoreEmpty();
    if (balloon) {
        balloon->Initialize([this] { OnClickBalloon(); });
        balloon->SetButtonSprite(waterSprite);
        balloon->Hide();
    }
    HideGauge();
    HideWateringCan();
    return FacilityObject::Load(tbLayoutUnit, facilityID, position, flip);
}

void HarvestObject::Initialize(float movingSpeed) {
    FacilityObject::Initialize(movingSpeed);
    // Indexed by the value of Flow, so the order must match the enum; entry 0 does nothing for
    // None.
    _flows = {[] {}, [this] { Step_1(); }, [this] { Step_2(); }, [this] { Step_3(); }, [this] { Step_4(); }};
    const FacilityStorage* facilities = FarmStorages::Facility();
    const FacilityStorage::Harvester* record = facilities ? facilities->GetHarvesterData(LayoutCode()) : nullptr;
    // A visited friend's harvester only shows where it stands.
    if (VisitMode::IsOn())
        return;
    if (!record || record->productID == 0) {
        SetFlow(Flow::Step_1);
        return;
    }
    _harvesterProductID = record->productID;
    const AreaProductStorage* products = FarmStorages::AreaProduct();
    // The record is written without a grade, so a resumed crop takes the product's present grade,
    // and its required time is worked out from that one.
    _harversterGrade = products ? products->GetItemGrade(_harvesterProductID) : 0;
    _remainingTime = static_cast<float>(record->remainingTime);
    _requiredTime = HarvestTimeOf(_harvesterProductID, _harversterGrade);
    HideBalloonIcon();
    // A harvester that was put away was stored at step 1 with its product kept, so it takes this
    // path too and comes back empty.
    SetFlow(static_cast<Flow>(record->step));
}

// Writes the record directly instead of through SaveStorage, which would store the step still held
// in _currentFlow.
void HarvestObject::StoreEmpty() {
    if (IsValid())
        if (FacilityStorage* facilities = FarmStorages::Facility())
            facilities->SetHarvesterData(LayoutCode(), _harvesterProductID, static_cast<int>(Flow::Step_1),
                                         static_cast<int>(_remainingTime));
}

void HarvestObject::Release() {
    // Comes before the base Release, because it does nothing on a facility that is not valid.
    StoreEmpty();
    HideGauge();
    if (balloon)
        balloon->Hide();
    HideWateringCan();
    if (_growthWait.IsRunning())
        StopRoutine(_growthWait);
    _growthWait.Reset();
    FacilityObject::Release();
}

// The time of one growth phase: Step_2 and Step_3 each count down this full value.
float HarvestObject::HarvestTimeOf(int productID, int grade) const {
    const AreaProduct::Grade* data = GradeOf(productID, grade);
    const AreaProduct::Parameter* required =
        data ? data->GetParameter(AreaProduct::Parameter::Code::RequiredTime) : nullptr;
    return ParameterCalculator::GetHarvestTime(required ? required->value : 0.0f);
}

// Fractions are dropped, so an output of 7.9 gives 7 items; no data gives 0.
std::int64_t HarvestObject::OutputOf(int productID, int grade) const {
    const AreaProduct::Grade* data = GradeOf(productID, grade);
    const AreaProduct::Parameter* output = data ? data->GetParameter(AreaProduct::Parameter::Code::Output) : nullptr;
    return output ? static_cast<std::int64_t>(std::trunc(output->value)) : 0;
}

// The switch is not immediate: until the next frame CurrentFlow still gives the old step. A
// facility that is not valid ignores the call.
void HarvestObject::SetFlow(Flow flow) {
    if (!IsValid())
        return;
    engine::Log::Warning(engine::Format("{0}::{1}: flow={2}", gameObject().Name(), "SetFlow", static_cast<int>(flow)));
    StartRoutine(SetFlowRoutine(flow));
}

engine::Routine HarvestObject::SetFlowRoutine(Flow flow) {
    co_await engine::NextFrame();
    _currentFlow = flow;
    RunFlow(flow);
}

// From Step_1 this gives (1 + 1) % 5 = 2, Step_2. From Step_4 it would give (4 + 1) % 5 = 0, None,
// so Collect names Step_1 itself.
void HarvestObject::NextFlow() {
    const int next = (static_cast<int>(_currentFlow) + 1) % (static_cast<int>(Flow::Step_4) + 1);
    SetFlow(static_cast<Flow>(next));
}

// The step may come from storage. One outside the table is ignored; a negative one becomes a huge
// index and fails the same test.
void HarvestObject::RunFlow(Flow flow) {
    const auto index = static_cast<size_t>(flow);
    if (index < _flows.size() && _flows[index])
        _flows[index]();
}

// Stores under _currentFlow, so the flow must be set before a step calls this. Seconds are cut to
// whole ones: 41.7 is stored as 41.
void HarvestObject::SaveStorage(float remainTime) {
    if (!IsValid())
        return;
    if (FacilityStorage* facilities = FarmStorages::Facility())
        facilities->SetHarvesterData(LayoutCode(), _harvesterProductID, static_cast<int>(_currentFlow),
                                     static_cast<int>(remainTime));
}

void HarvestObject::Step_1() {
    SaveStorage(_remainingTime);
    ShowCategory(SPRITE_CATEGORY_STEP_1);
}

void HarvestObject::Step_2() {
    // Stored as soon as the crop is planted, so a quit before the first periodic store keeps what the popup took.
    SaveStorage(_remainingTime);
    ShowCategory(SPRITE_CATEGORY_STEP_2);
    // A stored time of 0 means the crop was already asking for water. The wait then ends at once
    // and shows the balloon again, so a restart does not lose the request.
    StartGrowthWait([this] {
        _remainingTime = _requiredTime;
        if (balloon) {
            balloon->SetButtonSprite(waterSprite);
            balloon->Show();
        }
    });
}

void HarvestObject::Step_3() {
    SaveStorage(_remainingTime);
    ShowCategory(SPRITE_CATEGORY_STEP_3);
    StartGrowthWait([this] {
        _remainingTime = _requiredTime;
        NextFlow();
    });
}

void HarvestObject::Step_4() {
    SaveStorage(_remainingTime);
    HideGauge();
    if (balloon) {
        balloon->SetButtonSprite(completeSprite);
        balloon->Show();
    }
    if (baloonIcon) {
        TableContainer* tables = Tables();
        const auto row = tables ? tables->AreaProduct().GetUnit(_harvesterProductID) : nullptr;
        if (row)
            baloonIcon->SetSprite(row->icon);
        baloonIcon->SetEnabled(true);
    }
    ShowCategory(SPRITE_CATEGORY_STEP_4);
}

// One wait at a time: a second one would count the same crop down twice and store over the first.
void HarvestObject::StartGrowthWait(std::function<void()> onEnd) {
    if (_growthWait.IsRunning())
        StopRoutine(_growthWait);
    _growthWait = StartRoutine(GrowthWaitRoutine(_requiredTime, _remainingTime, std::move(onEnd)));
}

// Counts `remaining` down once a second, while _remainingTime keeps the value the phase began
// with. With maxTime 90 and remaining 75 the gauge starts at 15 of 90, and the first tick moves it
// to 16.
engine::Routine HarvestObject::GrowthWaitRoutine(float maxTime, float remaining, std::function<void()> onEnd) {
    const float max = std::trunc(maxTime);
    if (Vantor::UI::UIGuage* gauge = guage.Get()) {
        gauge->gameObject().SetActive(true);
        gauge->Initialize(max, std::trunc(maxTime - remaining), "");
    }
    int counter = 0;
    const int rowID = TableUnit() ? TableUnit()->id : 0;
    while (remaining > 0.0f) {
        co_await engine::WaitForSeconds(1.0);
        if (!IsValid())
            break;
        // Another facility was put in the slot: this phase ends without a word.
        if (TableUnit()->id != rowID) {
            // Nothing is stored on this way out: the record is found by layout code and now
            // belongs to the new facility.
            _growthWait.Reset();
            co_return;
        }
        remaining -= 1.0f;
        ++counter;
        if (Vantor::UI::UIGuage* gauge = guage.Get())
            gauge->UpdateGuage(max, std::trunc(maxTime - remaining), "");
        // At the default of 10 this stores on every tenth tick, so a sudden quit costs about ten
        // seconds of growth.
        if (counter >= saveTimeInterval) {
            SaveStorage(remaining);
            counter = 0;
        }
    }
    // Cleared before onEnd, because OnClickBalloon takes a running wait to mean still growing, and
    // onEnd may lead on to the next step.
    _growthWait.Reset();
    if (IsValid()) {
        SaveStorage(remaining);
        if (onEnd)
            onEnd();
    }
}

void HarvestObject::OnInputTap(engine::Vector2 /*screenPosition*/) {
    if (_currentFlow != Flow::Step_1 || !IsValid())
        return;
    PlaySound(Vantor::Sound::MusicBox::SfxType::DefaultTouch);
    if (IPlayUIManager* ui = IPlayUIManager::Instance())
        ui->OpenHarvestPopup(TableUnit()->id, LayoutCode(), nullptr);
}

void HarvestObject::OnClickHarvestStart(int id, int grade) {
    if (!IsValid() || _currentFlow != Flow::Step_1) {
        engine::Log::Warning(engine::Format("{0}::{1}: not empty. flow={2}, id={3}", gameObject().Name(),
                                            "OnClickHarvestStart", static_cast<int>(_currentFlow), id));
        return;
    }
    _harvesterProductID = id;
    _harversterGrade = grade;
    // Both are set before NextFlow, since Step_2 stores and starts its wait from them.
    _requiredTime = _remainingTime = HarvestTimeOf(id, grade);
    NextFlow();
}

bool HarvestObject::IsAsking() const {
    return balloon != nullptr && balloon->isActiveAndEnabled();
}

void HarvestObject::OnClickBalloon() {
    // Step_2 without a running wait means the crop is asking for water.
    if (_currentFlow == Flow::Step_2 && !_growthWait.IsRunning()) {
        IPlayUIManager* ui = IPlayUIManager::Instance();
        if (!ui)
            return;
        engine::Handle<HarvestObject> self(this);
        ui->OpenSpriteConfirm(waterSprite, 0, "", localWaterNotification.GetLocalizedString(), "", "",
                              [self](const std::any& results) {
                                  const auto* answer = std::any_cast<Vantor::UI::UIConfirmPanel::Results>(&results);
                                  if (HarvestObject* harvester = self.Get(); harvester && answer && answer->isConfirm)
                                      harvester->Water();
                              });
        return;
    }
    if (_currentFlow == Flow::Step_4)
        Collect();
}

void HarvestObject::Water() {
    if (_currentFlow != Flow::Step_2)
        return;
    if (balloon)
        balloon->Hide();
    ShowWateringCan();
    NextFlow();
}

void HarvestObject::Collect() {
    IPlayUIManager* ui = IPlayUIManager::Instance();
    TableContainer* tables = Tables();
    WorldManager* world = WorldManager::Instance();
    FacilityObject* inventory =
        world ? world->GetFacility(static_cast<int>(FacilityLayout::Code::FA_Inventory)) : nullptr;
    // The checks come before any change, so a refused collect leaves the crop ripe and its balloon
    // up for another try.
    if (!inventory || !inventory->IsValid()) {
        if (ui && tables)
            ui->OpenNotification(tables->LocalData().NoHarvesterFacility(), "", "", nullptr);
        return;
    }
    const int productID = _harvesterProductID;
    const std::int64_t output = OutputOf(productID, _harversterGrade);
    CumulativeParameters* parameters = CumulativeParameters::Instance();
    if (parameters && parameters->IsOverflowInventory(output)) {
        if (ui && tables)
            ui->OpenNotification(tables->LocalData().InventoryFull(), "", "", nullptr);
        return;
    }

    // The crop is added and the harvester emptied in one step, saved at once, so a quit while the crop is still in
    // the air loses neither.
    if (AreaProductStorage* products = FarmStorages::AreaProduct())
        products->IncreaseAmount(productID, output, Managed::CollectHow::Harvest);
    // Written here instead of waiting for Step_1 to do it a frame later; the save below would
    // otherwise keep a ripe crop whose output was already added.
    if (FacilityStorage* facilities = FarmStorages::Facility())
        facilities->SetHarvesterData(LayoutCode(), productID, static_cast<int>(Flow::Step_1),
                                     static_cast<int>(_remainingTime));
    if (AppDataManager* app = AppDataManager::Instance())
        app->Save(false);

    const engine::Vector2 home = Position();
    const Managed::Item reward{Managed::Code::AreaProduct, productID, output};
    // Runs when the crop lands. The reward and the start position are copied in, so the popup can
    // open even if the harvester is gone by then.
    auto landed = [self = engine::Handle<HarvestObject>(this), reward, home] {
        if (IPlayUIManager* popup = IPlayUIManager::Instance())
            popup->OpenRewardPopup({reward}, nullptr);
        if (HarvestObject* harvester = self.Get())
            if (FAProduct* product = harvester->faProduct) {
                product->gameObject().SetActive(false);
                product->SetPosition(home);
            }
    };
    if (faProduct) {
        faProduct->SetPosition(home);
        faProduct->gameObject().SetActive(true);
        faProduct->Initialize(productID);
        faProduct->FlyToTarget(inventory->Position(), landed);
    }
    SetFlow(Flow::Step_1);
    if (balloon)
        balloon->Hide();
    HideBalloonIcon();
    // With no flying crop set there is no landing, so the popup is opened right here.
    if (!faProduct)
        landed();
}

void HarvestObject::ShowWateringCan() {
    if (goWateringCan)
        goWateringCan->SetActive(true);
    if (_wateringCan.IsRunning())
        StopRoutine(_wateringCan);
    _wateringCan = StartRoutine(WateringCanRoutine());
}

engine::Routine HarvestObject::WateringCanRoutine() {
    co_await engine::WaitForSeconds(static_cast<double>(wateringCanShowTime));
    // Cleared first, so HideWateringCan does not try to stop the routine it is called from.
    _wateringCan.Reset();
    HideWateringCan();
}

void HarvestObject::HideWateringCan() {
    if (_wateringCan.IsRunning())
        StopRoutine(_wateringCan);
    _wateringCan.Reset();
    if (goWateringCan)
        goWateringCan->SetActive(false);
}

void HarvestObject::ShowCategory(std::string_view category) {
    if (SpriteComponentSet* main = MainSpriteSet())
        main->SetCategoryAndLabel(std::string(category), std::string(SpriteComponentSet::SPRITE_DEFAULT_LABEL));
}

void HarvestObject::HideGauge() {
    if (Vantor::UI::UIGuage* gauge = guage.Get())
        gauge->Hide();
}

void HarvestObject::HideBalloonIcon() {
    if (baloonIcon)
        baloonIcon->SetEnabled(false);
}
