/*
 * Runs an animal's stay on a seat, from arrival to payout. Initialize must come first, since it
 * supplies the table row and the balloon's click; Spawn then takes the seat and starts
 * WaitRoutine, which counts down and shows the balloon. The visible balloon is itself the ready
 * state that taps are checked against. A stay ends through OnClickBalloon, which pays, or through
 * OnSeatFinish, which does not.
 */
#include "game/objects/animal/AnimalObject.h"

#include "game/objects/BaseBalloon.h"
#include "game/objects/SpriteComponentSet.h"
#include "game/objects/environment/Seat.h"
#include "game/objects/farm/FarmStorages.h"
#include "game/scenes/IPlayUIManager.h"

#include "engine/core/GameObject.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "engine/sprite/SpriteRenderer.h"
#include "vantor/Effect/EffectSetController.h"
#include "vantor/Sound/MusicBox.h"

#include <utility>

void AnimalObject::Initialize(std::shared_ptr<AnimalTableUnit> tbUnit) {
    SpriteObject::Initialize(0.0f);
    if (balloon)
        balloon->Initialize([this] { OnClickBalloon(); });
    _tbUnit = std::move(tbUnit);
}

void AnimalObject::Spawn(FacilityLayout::Code facilityLayoutCode, Seat* seat) {
    _seat = seat;
    _facilityLayoutCode = facilityLayoutCode;
    if (balloon)
        balloon->Hide();
    // The seat's position is used because Spawn does not move the animal itself; without a seat
    // the effect plays where the animal stands.
    const engine::Vector2 at = seat ? seat->Position() : Position();
    if (EffectSetController* effects = effectController)
        effects->Play(std::string(FXSET_SPAWN), {at.x, at.y, 0.0f});

    // 0 is a stay that never stored anything: the whole time again. A stay that ended is stored below 0, so the
    // balloon shows at once instead of making the player wait the whole time once more.
    int remaining = 0;
    if (const FacilityStorage* facilities = FarmStorages::Facility())
        if (const FacilityStorage::FoodBowl* record = facilities->GetFoodBowlData(facilityLayoutCode))
            remaining = record->remainingTime;
    // With a required time of 60, a stored 0 gives 60, a stored 15 gives 15 and STAY_ENDED gives
    // 0.
    if (remaining == 0)
        remaining = _tbUnit ? _tbUnit->requiredTime : 0;
    else if (remaining < 0)
        remaining = 0;

    if (seat)
        seat->Hold(this);
    // Stops a countdown left from an earlier stay, so that two never run at once.
    StopWait();
    _waitRoutine = StartRoutine(WaitRoutine(facilityLayoutCode, remaining));
}

engine::Routine AnimalObject::WaitRoutine(FacilityLayout::Code layoutCode, int remaining) {
    // No wait before the count: the stay lasts its required time from the arrival.
    int elapsedSinceSave = 0;
    while (remaining > 0) {
        co_await engine::WaitForSeconds(1.0);
        --remaining;
        // With an interval of 10 and 25 seconds to go, 15 and 5 are stored on the way and
        // STAY_ENDED at the end. A restart therefore repeats only the seconds since the last save.
        // A 0 stored on the final second is overwritten below before the routine waits again.
        if (++elapsedSinceSave >= saveTimeInterval) {
            if (FacilityStorage* facilities = FarmStorages::Facility())
                facilities->SetFoodBowlData(layoutCode, _tbUnit ? _tbUnit->id : 0, remaining);
            elapsedSinceSave = 0;
        }
    }
    // The stay is over: stored so, so that a restart finds the animal ready.
    if (FacilityStorage* facilities = FarmStorages::Facility())
        facilities->SetFoodBowlData(layoutCode, _tbUnit ? _tbUnit->id : 0, STAY_ENDED);
    _waitRoutine.Reset();
    if (balloon)
        balloon->Show();
}

void AnimalObject::StopWait() {
    if (_waitRoutine.IsRunning())
        StopRoutine(_waitRoutine);
    _waitRoutine.Reset();
}

// An animal without a balloon is never ready, so taps on it are ignored.
bool AnimalObject::IsReady() const {
    return balloon != nullptr && balloon->isActiveAndEnabled();
}

int AnimalObject::SortingLayerID() const {
    SpriteComponentSet* main = MainSpriteSet();
    engine::SpriteRenderer* renderer = main ? main->Renderer() : nullptr;
    return renderer ? renderer->sortingLayerID() : 0;
}

void AnimalObject::OnInputTap(engine::Vector2 /*screenPosition*/) {
    if (!IsReady())
        return;
    if (auto* musicBox = Vantor::Sound::MusicBox::Instance())
        musicBox->PlaySFX(Vantor::Sound::MusicBox::SfxType::DefaultTouch);
    OnClickBalloon();
}

void AnimalObject::OnClickBalloon() {
    if (!_tbUnit || !IsBegun())
        return;
    if (AppDataManager* app = AppDataManager::Instance())
        for (const Managed::Item& item : _tbUnit->incomes)
            app->CollectManagedItem(item, Managed::CollectHow::CallAnimal);
    if (IPlayUIManager* ui = IPlayUIManager::Instance())
        ui->OpenRewardPopup(_tbUnit->incomes, nullptr);
    if (balloon)
        balloon->Hide();
    FreeSeat();
    End();
}

// The seat is ending the stay, so no incomes are given.
void AnimalObject::OnSeatFinish(ISeat* /*seat*/) {
    StopWait();
    if (balloon)
        balloon->Hide();
    FreeSeat();
    End();
}

void AnimalObject::OnSeatMove(engine::Vector2 position) {
    SetPosition(position);
}

void AnimalObject::FreeSeat() {
    // The field is cleared before Release, so a call that comes back here meanwhile finds no seat
    // and does not release it twice.
    Seat* seat = std::exchange(_seat, nullptr);
    // The seat tells its bowl, which is empty again.
    if (seat)
        seat->Release();
}
