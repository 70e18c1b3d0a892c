/*
 * Takes the salesman through a visit with a single offer: he walks to his spot, waits for a tap,
 * shows the advert popup and leaves. Time running out, a closed popup and a popup that cannot be
 * opened all lead to ReadyToExit.
 */
#include "game/objects/visitor/ADSalesman.h"

#include "game/scenes/IPlayUIManager.h"

void ADSalesman::Awake() {
    VisitorObject::Awake();
    Machine();
}

// Builds the machine once, on first demand; `_frame` is set before Start so that handlers calling
// Machine() find this one instead of building another.
ADSalesman::Frame& ADSalesman::Machine() {
    if (_frame)
        return *_frame;
    _frame = std::make_unique<Frame>(*this, State::MoveToTarget, State::ExitWorld);
    engine::StateMachine<State>& fsm = _frame->Machine();
    fsm.Enter(State::MoveToTarget, [this] { _frame->MoveToTarget_Enter(false); });
    fsm.Enter(State::Business, [this] { Business_Enter(); });
    fsm.Exit(State::Business, [this] { Business_Exit(); });
    fsm.Enter(State::RequestAD, [this] { RequestAD_Enter(); });
    fsm.Enter(State::ReadyToExit, [this] { _frame->ReadyToExit_Enter(); });
    fsm.Enter(State::ExitWorld, [this] { _frame->ExitWorld_Enter(); });
    _frame->Start();
    return *_frame;
}

ADSalesman::State ADSalesman::CurrentState() const {
    return _frame ? _frame->CurrentState() : State::None;
}

const ADSalesmanTableUnit* ADSalesman::TableUnit() const {
    // Null when there is no row or it belongs to another visitor type.
    return dynamic_cast<const ADSalesmanTableUnit*>(_tbUnit.get());
}

void ADSalesman::Spawn(Managed::AreaCode areaCode) {
    SpawnAtSpot(Machine(), areaCode, Placement::Code::ADSalesman_Business);
}

bool ADSalesman::IsTouchableState() const {
    return CurrentState() == State::Business;
}

void ADSalesman::OnInputTap(engine::Vector2) {
    TapAtSpot(Machine());
}

void ADSalesman::Business_Enter() {
    const ADSalesmanTableUnit* row = TableUnit();
    // A missing row makes the offer 0 seconds long.
    BeginOffer(row != nullptr ? static_cast<double>(row->businessTime) : 0.0,
               [this] { Machine().SetState(State::ReadyToExit); });
}

void ADSalesman::Business_Exit() {
    EndOffer();
    // His business animation ends with the offer, so it no longer plays while the popup is open.
    StopAnimation(ANIM_BUSINESS);
}

void ADSalesman::RequestAD_Enter() {
    LogStep("RequestAD_Enter");
    const ADSalesmanTableUnit* row = TableUnit();
    IPlayUIManager* ui = IPlayUIManager::Instance();
    if (row == nullptr || ui == nullptr) {
        // Without a popup to wait for he would stand here for good.
        Machine().SetState(State::ReadyToExit);
        return;
    }
    ui->OpenADSalesmanPopup(row->localName.GetLocalizedString(), row->reward, row->rewardScale, row->maxRewardAmount,
                            CloseStep(this, &ADSalesman::OnClosePopup));
}

// The result goes unread, and the state check keeps a late close from sending him to ReadyToExit a
// second time.
void ADSalesman::OnClosePopup(const std::any&) {
    // The popup paid the reward itself when the advert was watched; he goes either way.
    if (CurrentState() == State::RequestAD)
        Machine().SetState(State::ReadyToExit);
}
