#include "game/objects/visitor/ADSalesman.h"

#include "game/objects/BaseBalloon.h"
#include "game/scenes/IPlayUIManager.h"

#include "engine/core/Handle.h"
#include "engine/log/Log.h"
#include "vantor/Sound/MusicBox.h"

#include <string>

void ADSalesman::Awake() {
    VisitorObject::Awake();
    Machine();
}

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
    return dynamic_cast<const ADSalesmanTableUnit*>(_tbUnit.get());
}

void ADSalesman::Spawn(Managed::AreaCode areaCode) {
    // A visitor ended from outside its own way out comes back from the pool in its old state.
    Machine().SetState(State::None);
    VisitorObject::Spawn(areaCode);
    if (!IsServedArea(areaCode, Managed::AreaCode::FlowerShop))
        return;
    Machine().WalkTo(Managed::AreaCode::FlowerShop, Frame::PlacementPosition(Placement::Code::ADSalesman_Business),
                     State::Business);
}

bool ADSalesman::IsTouchableState() const {
    return CurrentState() == State::Business;
}

void ADSalesman::OnInputTap(engine::Vector2) {
    // The balloon's click comes here too; neither counts before he stands at his spot.
    if (!IsTouchableState())
        return;
    if (auto* musicBox = Vantor::Sound::MusicBox::Instance())
        musicBox->PlaySFX(Vantor::Sound::MusicBox::SfxType::DefaultTouch);
    Machine().SetState(State::RequestAD);
}

void ADSalesman::Business_Enter() {
    engine::Log::Info(gameObject().Name() + "::Business_Enter");
    PlayAnimation(ANIM_BUSINESS);
    if (balloon != nullptr)
        balloon->Show();
    const ADSalesmanTableUnit* row = TableUnit();
    _businessWait = CallAfter(row != nullptr ? static_cast<double>(row->businessTime) : 0.0, [this] {
        // The wait ends here; forgetting it first keeps Business_Exit from stopping the call that is still running.
        _businessWait.Reset();
        Machine().SetState(State::ReadyToExit);
    });
}

void ADSalesman::Business_Exit() {
    engine::Log::Info(gameObject().Name() + "::Business_Exit");
    StopRoutine(_businessWait);
    if (balloon != nullptr)
        balloon->Hide();
    StopAnimation(ANIM_BUSINESS);
}

void ADSalesman::RequestAD_Enter() {
    engine::Log::Info(gameObject().Name() + "::RequestAD_Enter");
    const ADSalesmanTableUnit* row = TableUnit();
    IPlayUIManager* ui = IPlayUIManager::Instance();
    if (row == nullptr || ui == nullptr) {
        // Without a popup to wait for he would stand here for good.
        Machine().SetState(State::ReadyToExit);
        return;
    }
    // The popup may outlive him when the scene ends first.
    const engine::Handle<ADSalesman> self(this);
    ui->OpenADSalesmanPopup(row->localName.GetLocalizedString(), row->reward, row->rewardScale, row->maxRewardAmount,
                            [self](const std::any& results) {
                                if (ADSalesman* salesman = self.Get())
                                    salesman->OnClosePopup(results);
                            });
}

void ADSalesman::OnClosePopup(const std::any&) {
    // The popup paid the reward itself when the advert was watched; he goes either way.
    if (CurrentState() == State::RequestAD)
        Machine().SetState(State::ReadyToExit);
}
