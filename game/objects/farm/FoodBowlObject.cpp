/*
 * Runs a food bowl as a cycle of flows: Idle shows it empty, WaitForCall counts down after a
 * filling, CallAnimal picks a seat and spawns an animal, and a seat falling empty leads back to
 * Idle. SetFlow makes each change one frame later through a routine. The layout slot's record
 * holds an animal id and a remaining time, from which Initialize resumes. When no seat lies inside
 * the zone, the bowl stays in CallAnimal with _waitingForSeat set until a drag, a tap or a load
 * tries again.
 */
#include "game/objects/farm/FoodBowlObject.h"

#include "game/objects/SpriteComponentSet.h"
#include "game/objects/animal/AnimalObject.h"
#include "game/objects/farm/FarmStorages.h"
#include "game/scenes/AnimalManager.h"
#include "game/scenes/IPlayUIManager.h"
#include "game/scenes/LoadedObjectManager.h"
#include "game/scenes/world/area/PositionableZone.h"
#include "game/tables/FoodBowlTableUnit.h"
#include "game/tables/LocalizationDataTable.h"
#include "game/tables/TableContainer.h"

#include "engine/core/GameObject.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/routine/Waits.h"
#include "vantor/UI/UIConfirmPanel.h"

#include <any>

namespace {

bool IsConfirmed(const std::any& results) {
    // The pointer form of any_cast gives null for an empty or differently typed result, which
    // therefore counts as a refusal.
    const auto* answer = std::any_cast<Vantor::UI::UIConfirmPanel::Results>(&results);
    return answer != nullptr && answer->isConfirm;
}

} // namespace

const FoodBowlTableUnit* FoodBowlObject::BowlUnit() const {
    return dynamic_cast<const FoodBowlTableUnit*>(TableUnit().get());
}

bool FoodBowlObject::Load(const FacilityLayoutTableUnit& tbLayoutUnit, int facilityID, engine::Vector2 position,
                          bool flip) {
    // Stopped before the base class takes the new layout, as a late tick would store the old time
    // under the new slot.
    StopWaitForCall();
    _currentFlow = Flow::None;
    _waitingForSeat = false;
    HideGauge();
    return FacilityObject::Load(tbLayoutUnit, facilityID, position, flip);
}

void FoodBowlObject::Initialize(float movingSpeed) {
    FacilityObject::Initialize(movingSpeed);
    // Indexed by the flow's number, so the order must match the enum; the first entry does
    // nothing.
    _flows = {[] {}, [this] { Idle(); }, [this] { WaitForCall(); }, [this] { CallAnimal(); }};
    _waitingForSeat = false;
    Flow flow = Flow::Idle;
    if (const FacilityStorage* facilities = FarmStorages::Facility())
        if (const FacilityStorage::FoodBowl* record = facilities->GetFoodBowlData(LayoutCode())) {
            // A called animal takes precedence over time left. A record of animal 5 and time 0
            // calls animal 5 again, 0 and 40 resumes the countdown at 40, and two zeros start
            // Idle.
            if (record->animalID > 0) {
                _callAnimalID = record->animalID;
                flow = Flow::CallAnimal;
            } else if (record->remainingTime > 0) {
                _remainingTime = record->remainingTime;
                flow = Flow::WaitForCall;
            }
        }
    SetFlow(flow);
}

void FoodBowlObject::Release() {
    // The countdown must stop before the zeros are stored, or a later tick could write a remaining
    // time back.
    StopWaitForCall();
    // With the flow at None, seat updates caused by sending the animal away no longer reach
    // EndCallAnimal's work.
    _currentFlow = Flow::None;
    _waitingForSeat = false;
    HideGauge();
    // Putting a bowl away forfeits its filling and sends its animal away.
    if (IsValid())
        Store(0, 0);
    for (Seat* seat : seats)
        if (seat)
            seat->SendNewsOfFinish();
    FacilityObject::Release();
}

void FoodBowlObject::SetFlow(Flow flow) {
    engine::Log::Warning(engine::Format("{0}::{1}: flow={2}", gameObject().Name(), "SetFlow", static_cast<int>(flow)));
    StartRoutine(SetFlowRoutine(flow));
}

engine::Routine FoodBowlObject::SetFlowRoutine(Flow flow) {
    // Until the next frame _currentFlow still names the old flow. The wait also keeps a flow that
    // requests another from running it inside itself.
    co_await engine::NextFrame();
    _currentFlow = flow;
    RunFlow(flow);
}

void FoodBowlObject::NextFlow() {
    const int next = (static_cast<int>(_currentFlow) + 1) % (static_cast<int>(Flow::CallAnimal) + 1);
    SetFlow(static_cast<Flow>(next));
}

void FoodBowlObject::RunFlow(Flow flow) {
    const auto index = static_cast<size_t>(flow);
    if (index < _flows.size() && _flows[index])
        _flows[index]();
}

void FoodBowlObject::Idle() {
    ShowCategory(SPRITE_CATEGORY_EMPTY);
}

void FoodBowlObject::WaitForCall() {
    // Ensures that a single countdown ticks for this bowl.
    StopWaitForCall();
    const FoodBowlTableUnit* unit = BowlUnit();
    if (!unit)
        return;
    _countdown = StartRoutine(CountdownRoutine(unit->callWaitingTime, _remainingTime));
}

engine::Routine FoodBowlObject::CountdownRoutine(int max, int remaining) {
    // Recorded at once, so the filling is known before the first interval has passed.
    Store(0, remaining);
    ShowCategory(SPRITE_CATEGORY_FULL);
    Vantor::UI::UIGuage* gauge = guage.Get();
    if (gauge) {
        gauge->gameObject().SetActive(true);
        // The gauge shows time elapsed: a wait of 60 resumed with 20 left starts at 40.
        gauge->Initialize(static_cast<float>(max), static_cast<float>(max - remaining), "");
    }
    int counter = 0;
    while (remaining > 0) {
        co_await engine::WaitForSeconds(1.0);
        --remaining;
        ++counter;
        if (Vantor::UI::UIGuage* g = guage.Get())
            g->UpdateGuage(static_cast<float>(max), static_cast<float>(max - remaining), "");
        // Storing at intervals limits the writes. If the interval were 10, leaving after 13
        // seconds would repeat the last 3 on the next load.
        if (counter >= saveTimeInterval) {
            Store(0, remaining);
            counter = 0;
        }
    }
    // The routine is ending by itself, so its handle is dropped rather than stopped.
    _countdown.Reset();
    // Zero makes CallAnimal choose a new animal.
    _callAnimalID = 0;
    SetFlow(Flow::CallAnimal);
}

void FoodBowlObject::StopWaitForCall() {
    if (_countdown.IsRunning())
        StopRoutine(_countdown);
    _countdown.Reset();
}

std::vector<Seat*> FoodBowlObject::GetCallableSeats() const {
    std::vector<Seat*> callable;
    const PositionableZone* zone = GetPositionableZone();
    for (Seat* seat : seats) {
        if (!seat)
            continue;
        const engine::Vector2 at = seat->Position();
        // Without a zone no seat qualifies, and the bowl counts as having none to offer.
        if (zone && zone->IsSafe(at.x, at.y))
            callable.push_back(seat);
    }
    return callable;
}

void FoodBowlObject::CallAnimal() {
    const FoodBowlTableUnit* unit = BowlUnit();
    if (!unit)
        return;
    HideGauge();
    const std::vector<Seat*> callable = GetCallableSeats();
    if (callable.empty()) {
        // A bowl moved while it counted down may have no seat left inside the zone. It keeps its filling (and a
        // called animal) and waits for a seat: its next move or tap, or its next load, calls again.
        engine::Log::Error(gameObject().Name() + "::CallAnimal: 유효한 좌석이 없습니다.");
        ShowCategory(SPRITE_CATEGORY_FULL);
        // One second is stored because a zero would load as Idle and lose the filling; a 1 loads
        // as a brief countdown that calls again. An animal already chosen keeps its own record.
        if (_callAnimalID <= 0)
            Store(0, 1);
        _waitingForSeat = true;
        return;
    }
    _waitingForSeat = false;
    // The index is valid only while Range excludes its upper bound: three seats pass 0 and 3, and
    // the draw must be 0, 1 or 2.
    Seat* seat = callable[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(callable.size())))];

    // A known id comes from the record or an earlier attempt, so that animal returns instead of a
    // new one being drawn.
    if (_callAnimalID <= 0) {
        AnimalManager* animals = AnimalManager::Instance();
        const int animalID = animals ? animals->GetRandomCallableAnimalID(unit->callID) : -1;
        if (animalID <= 0) {
            engine::Log::Error(gameObject().Name() + "::CallAnimal: 호출 할 수 있는 동물이 없습니다.");
            // The filling is spent: the record says so too, so the next load does not count down again.
            Store(0, 0);
            SetFlow(Flow::Idle);
            return;
        }
        _callAnimalID = animalID;
        // Recorded before spawning, so a failure below leaves the id for the next load to try
        // again.
        Store(_callAnimalID, 0);
    }

    ShowCategory(SPRITE_CATEGORY_FULL);
    LoadedObjectManager* objects = LoadedObjectManager::Instance();
    TableContainer* tables = AppDataManager::Instance() ? AppDataManager::Instance()->Tables() : nullptr;
    const auto row = tables ? tables->Animal().GetUnit(_callAnimalID) : nullptr;
    if (!objects || !row) {
        engine::Log::Error(engine::Format("{0}::{1}: 동물을 부를 수 없습니다. animalID={2}", gameObject().Name(),
                                          "CallAnimal", _callAnimalID));
        return;
    }
    const engine::Vector2 at = seat->Position();
    SpriteObject* spawned = objects->SpawnAnimal(_callAnimalID, {at.x, at.y, 0.0f}, [row](SpriteObject& object) {
        if (auto* animal = dynamic_cast<AnimalObject*>(&object))
            animal->Initialize(row);
    });
    auto* animal = dynamic_cast<AnimalObject*>(spawned);
    if (!animal) {
        engine::Log::Error(engine::Format("{0}::{1}: 동물이 생성되지 않았습니다. animalID={2}", gameObject().Name(),
                                          "CallAnimal", _callAnimalID));
        // An object that is not an animal is ended, or it would remain in the world with no seat.
        if (spawned)
            spawned->End();
        return;
    }
    // Ties the animal to this slot and seat; the seat later reporting itself empty is what ends
    // the call.
    animal->Spawn(LayoutCode(), seat);
}

bool FoodBowlObject::CallIfASeatIsFree() {
    // True means a call was attempted, not that an animal came.
    if (!IsWaitingForSeat() || GetCallableSeats().empty())
        return false;
    CallAnimal();
    return true;
}

void FoodBowlObject::OnUpdateSeat(Seat* seat) {
    FacilityObject::OnUpdateSeat(seat);
    // A bowl waiting for a seat has no animal whose leaving could empty it.
    if (_currentFlow == Flow::CallAnimal && !_waitingForSeat && seat && seat->IsEmpty())
        EndCallAnimal();
}

void FoodBowlObject::OnInputDrag(engine::Vector2 previousScreenPosition, engine::Vector2 screenPosition) {
    FacilityObject::OnInputDrag(previousScreenPosition, screenPosition);
    // Dragging can bring a seat into the zone, so a waiting bowl tries again here.
    CallIfASeatIsFree();
}

void FoodBowlObject::EndCallAnimal() {
    if (_currentFlow != Flow::CallAnimal)
        return;
    _callAnimalID = 0;
    // The record is cleared immediately, though the flow changes a frame later.
    Store(0, 0);
    SetFlow(Flow::Idle);
}

void FoodBowlObject::OnInputTap(engine::Vector2 /*screenPosition*/) {
    // A waiting bowl tries its call before anything else; a bowl counting down or with its animal
    // present ignores the tap.
    if (CallIfASeatIsFree())
        return;
    if (_currentFlow != Flow::Idle && !IsWaitingForSeat())
        return;
    const FoodBowlTableUnit* unit = BowlUnit();
    IPlayUIManager* ui = IPlayUIManager::Instance();
    TableContainer* tables = AppDataManager::Instance() ? AppDataManager::Instance()->Tables() : nullptr;
    if (!unit || !ui || !tables)
        return;
    // Still no seat in the zone for the animal the bowl was filled for.
    if (IsWaitingForSeat()) {
        ui->OpenSpriteConfirm(unit->icon, 0, LocalName(), tables->LocalData().NoAnimalCall(), "", "", nullptr);
        return;
    }
    AnimalManager* animals = AnimalManager::Instance();
    // The price is asked only when an animal could come now: one of the group is callable and a seat lies inside
    // the zone.
    if (animals && animals->IsExistCallableAnimal(unit->callID) && !GetCallableSeats().empty()) {
        PlaySound(Vantor::Sound::MusicBox::SfxType::DefaultTouch);
        // The bowl may be gone when the player answers, so the callback holds a handle and tests
        // it.
        engine::Handle<FoodBowlObject> self(this);
        ui->OpenSpriteConfirm(unit->icon, 0, LocalName(), tables->LocalData().PrepareMeal(unit->callPrice.amount), "",
                              "", [self](const std::any& results) {
                                  if (FoodBowlObject* bowl = self.Get(); bowl && IsConfirmed(results))
                                      bowl->Fill();
                              });
        return;
    }
    ui->OpenSpriteConfirm(unit->icon, 0, LocalName(), tables->LocalData().NoAnimalCall(), "", "", nullptr);
}

void FoodBowlObject::Fill() {
    const FoodBowlTableUnit* unit = BowlUnit();
    AppDataManager* app = AppDataManager::Instance();
    // Checked again because the bowl may have changed while the question was open, and the price
    // is taken just below.
    if (!unit || !app || _currentFlow != Flow::Idle || GetCallableSeats().empty())
        return;
    if (app->ConsumeManagedItem(unit->callPrice, Managed::ConsumeWhere::CallAnimal)) {
        // Set before the flow change, since WaitForCall reads it a frame later.
        _remainingTime = unit->callWaitingTime;
        SetFlow(Flow::WaitForCall);
        return;
    }
    const ManagedTableUnit* priceRow = app->GetManagedTableUnit(unit->callPrice.code, unit->callPrice.id);
    const std::string name = priceRow ? priceRow->localName.GetLocalizedString() : std::string();
    if (IPlayUIManager* ui = IPlayUIManager::Instance())
        if (TableContainer* tables = app->Tables())
            ui->OpenSimpleNotification(tables->LocalData().NotEnough(name), nullptr);
}

// Both values are written together: a positive id marks a called animal, a positive time a
// countdown, and two zeros an empty bowl. An invalid bowl writes nothing.
void FoodBowlObject::Store(int animalID, int remainingTime) {
    if (!IsValid())
        return;
    if (FacilityStorage* facilities = FarmStorages::Facility())
        facilities->SetFoodBowlData(LayoutCode(), animalID, remainingTime);
}

// The category alone selects the empty or full look; the label stays at its default.
void FoodBowlObject::ShowCategory(std::string_view category) {
    if (SpriteComponentSet* main = MainSpriteSet())
        main->SetCategoryAndLabel(std::string(category), std::string(SpriteComponentSet::SPRITE_DEFAULT_LABEL));
}

void FoodBowlObject::HideGauge() {
    if (Vantor::UI::UIGuage* gauge = guage.Get())
        gauge->Hide();
}
