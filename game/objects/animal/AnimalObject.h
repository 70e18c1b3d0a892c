#pragma once

#include "game/objects/SpriteObject.h"
#include "game/objects/environment/IHolder.h"
#include "game/tables/AnimalTableUnit.h"
#include "game/tables/defines/FacilityLayout.h"

#include "engine/routine/RoutineHandle.h"
#include "vantor/Input/ITouchable.h"

#include <memory>
#include <string_view>

class BaseBalloon;
class Seat;

// An animal a food bowl has called: it sits on one of the bowl's seats for its required time, counting down once a
// second and storing what is left in the bowl's record, then shows its balloon. A tap then gives its incomes, shows
// them in the reward popup, frees the seat (the bowl is empty again) and sends the animal back to its pool.
class AnimalObject : public SpriteObject, public IHolder, public ITouchable {
public:
    static constexpr std::string_view ClassName = "AnimalObject";
    static constexpr std::string_view FXSET_SPAWN = "FxSpawn";
    // Stored as the remaining time of an animal whose stay is over: its balloon shows at once after a restart.
    static constexpr int STAY_ENDED = -1;

    // Authored.
    BaseBalloon* balloon = nullptr;
    int saveTimeInterval = 10;

    // Takes the animal's row and gives the balloon its click.
    void Initialize(std::shared_ptr<AnimalTableUnit> tbUnit);
    // Sits on `seat` of the bowl in `facilityLayoutCode` and starts the stay from the bowl's stored record.
    void Spawn(FacilityLayout::Code facilityLayoutCode, Seat* seat);
    // Collects the incomes and leaves.
    void OnClickBalloon();
    // Ends the stay's countdown; nothing in the game calls it.
    void StopWait();

    const std::shared_ptr<AnimalTableUnit>& TableUnit() const { return _tbUnit; }
    FacilityLayout::Code FacilityLayoutCode() const { return _facilityLayoutCode; }
    Seat* CurrentSeat() const { return _seat; }
    bool IsWaiting() const { return _waitRoutine.IsRunning(); }
    bool IsReady() const;

    // IHolder.
    int HolderID() const override { return InstanceID(); }
    void OnSeatFinish(ISeat* seat) override;
    void OnSeatMove(engine::Vector2 position) override;

    // ITouchable.
    int TouchableID() const override { return InstanceID(); }
    int SortingLayerID() const override;
    void EnableTouchColliders(bool /*enable*/) override {}
    bool IsTouchableState() const override { return IsReady(); }
    void OnInputPressed(engine::Vector2 /*screenPosition*/) override {}
    void OnInputReleased() override {}
    void OnInputTap(engine::Vector2 screenPosition) override;
    void OnInputHold(engine::Vector2 /*screenPosition*/) override {}
    void OnInputDrag(engine::Vector2 /*previousScreenPosition*/, engine::Vector2 /*screenPosition*/) override {}

private:
    engine::Routine WaitRoutine(FacilityLayout::Code layoutCode, int remaining);
    void FreeSeat();

    std::shared_ptr<AnimalTableUnit> _tbUnit;
    FacilityLayout::Code _facilityLayoutCode = FacilityLayout::Code::None;
    Seat* _seat = nullptr;
    engine::RoutineHandle _waitRoutine;
};
