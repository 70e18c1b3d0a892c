/*
 * Leads a buyer through a purchase and then through optional visits to other facilities. BuyFlower
 * runs first; success leads to FindAfterpaymentState, any other result to the exit. From there the
 * buyer loops: find a facility with a free place, walk, visit, search again, until its tries are
 * used up. `_afterpaymentInfo` carries the next destination between these steps and must be filled
 * before MoveToTarget is entered, for the way out as well. `_afterpaymentCount` and
 * `_remainingAfterpaymentLayouts` last for the whole stay, which keeps the loop finite.
 */
#include "game/objects/visitor/FlowerBuyer.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/objects/AccessoryObject.h"
#include "game/objects/behavior/visitor/BuyFlowers.h"
#include "game/objects/behavior/visitor/VisitFacility.h"
#include "game/objects/visitor/VisitorBalloon.h"
#include "game/scenes/IPlayMainPanel.h"
#include "game/scenes/IPlayUIManager.h"
#include "game/scenes/world/WorldManager.h"
#include "game/tables/FSProductTableUnit.h"
#include "game/tables/defines/Placement.h"

#include "engine/random/Random.h"
#include "vantor/Sound/MusicBox.h"

#include <utility>

void FlowerBuyer::Awake() {
    VisitorObject::Awake();
    Machine();
}

FlowerBuyer::Frame& FlowerBuyer::Machine() {
    if (_frame)
        return *_frame;
    // Created on first use by whichever comes first, Awake or another method. Handlers are
    // registered before Start so that no state is entered without its step.
    _frame = std::make_unique<Frame>(*this, State::MoveToTarget, State::ExitWorld);
    engine::StateMachine<State>& fsm = _frame->Machine();
    fsm.Enter(State::BuyFlower, [this] { BuyFlower_Enter(); });
    fsm.Exit(State::BuyFlower, [this] { BuyFlower_Exit(); });
    fsm.Enter(State::FindAfterpaymentState, [this] { FindAfterpaymentState_Enter(); });
    fsm.Enter(State::MoveToTarget, [this] { MoveToTarget_Enter(); });
    fsm.Enter(State::VisitFacility, [this] { VisitFacility_Enter(); });
    fsm.Enter(State::ExitWorld, [this] { _frame->ExitWorld_Enter(); });
    _frame->Start();
    return *_frame;
}

FlowerBuyer::State FlowerBuyer::CurrentState() const {
    return _frame ? _frame->CurrentState() : State::None;
}

const FlowerBuyerTableUnit* FlowerBuyer::TableUnit() const {
    return dynamic_cast<const FlowerBuyerTableUnit*>(_tbUnit.get());
}

// Null when there is no balloon or it is of another kind; callers then go on without showing
// anything.
VisitorBalloon* FlowerBuyer::OrderBalloon() const {
    return dynamic_cast<VisitorBalloon*>(balloon);
}

void FlowerBuyer::Initialize(std::shared_ptr<VisitorTableUnit> tbUnit, Visitor::CallType callType) {
    VisitorObject::Initialize(std::move(tbUnit), callType);
    const FlowerBuyerTableUnit* row = TableUnit();
    AppDataManager* data = AppDataManager::Instance();
    // The product is looked up by the row's `productID`, and the cast rejects a table unit that is
    // not a shop product.
    const auto* product = row != nullptr && data != nullptr
                              ? dynamic_cast<const FSProductTableUnit*>(
                                    data->GetManagedTableUnit(Managed::Code::AreaProduct, row->productID))
                              : nullptr;
    if (VisitorBalloon* orderBalloon = OrderBalloon())
        orderBalloon->SetOrderFlowers(product != nullptr ? product->orderBalloon : std::string());
    if (callBadge != nullptr) {
        // The badge marks buyers called by an advert or by staff. It is hidden explicitly for the
        // rest, since a pooled buyer may still show it from an earlier call.
        if (callType == Visitor::CallType::Ad || callType == Visitor::CallType::Staff)
            callBadge->Show();
        else
            callBadge->Hide();
    }
}

void FlowerBuyer::Spawn(Managed::AreaCode areaCode) {
    VisitorObject::Spawn(areaCode);
    // The tries and the layouts still open are counted per stay, so both start afresh here. The
    // list is this buyer's own copy: striking a layout off it does not affect other buyers.
    _afterpaymentCount = 0;
    WorldManager* world = WorldManager::Instance();
    _remainingAfterpaymentLayouts =
        world != nullptr ? world->AfterpaymentLayouts() : std::vector<FacilityLayout::Code>{};
    PlayAnimation(ANIM_IDLE);
    if (!IsServedArea(areaCode, Managed::AreaCode::FlowerShop))
        return;
    Machine().SetState(State::BuyFlower);
}

// The badge is not reached by the base call, so it is turned here too; otherwise it would keep
// facing the old way.
void FlowerBuyer::FlipX(bool flip) {
    VisitorObject::FlipX(flip);
    if (callBadge != nullptr)
        callBadge->FlipX(flip);
}

void FlowerBuyer::Fade(float endValue, float duration) {
    VisitorObject::Fade(endValue, duration);
    if (callBadge != nullptr)
        callBadge->Fade(endValue, duration);
}

bool FlowerBuyer::IsTouchableState() const {
    if (CurrentState() != State::BuyFlower || behaviors == nullptr)
        return false;
    // Being in BuyFlower is not enough: a tap counts only during the part of the purchase in which
    // the flowers are being shown.
    const auto* buy = behaviors->GetBehavior<BuyFlowers>();
    return buy != nullptr && buy->IsOnShowingFlowers();
}

void FlowerBuyer::OnInputTap(engine::Vector2) {
    if (!IsTouchableState())
        return;
    if (auto* musicBox = Vantor::Sound::MusicBox::Instance())
        musicBox->PlaySFX(Vantor::Sound::MusicBox::SfxType::DefaultTouch);
    // IsTouchableState has just confirmed that the container and the behavior exist, so neither is
    // checked again.
    behaviors->GetBehavior<BuyFlowers>()->FinishShowingFlowers();
}

void FlowerBuyer::ShowEmotion(EmotionalBalloon::Code code) {
    const FlowerBuyerTableUnit* row = TableUnit();
    if (VisitorBalloon* emotionBalloon = OrderBalloon())
        emotionBalloon->ShowEmotion(code, row != nullptr ? row->emoticonTime : 0.0f);
}

void FlowerBuyer::ExitWorld() {
    // The way out uses the same walk as the facility visits: the exit is stored as the next
    // destination, with ExitWorld as the state on arrival and no facility.
    _afterpaymentInfo.Set(State::ExitWorld, Managed::AreaCode::FlowerShop, FacilityLayout::Code::None,
                          Frame::FlowerShopExit());
    Machine().SetState(State::MoveToTarget);
}

void FlowerBuyer::BuyFlower_Enter() {
    auto* buy = behaviors != nullptr ? behaviors->GetBehavior<BuyFlowers>() : nullptr;
    const FlowerBuyerTableUnit* row = TableUnit();
    if (buy == nullptr || row == nullptr)
        return;
    buy->SetBehaviorParameters(row->productID, row->orderTime, row->reorderProbability);
    buy->Begin(this, [this](std::int32_t resultCode, const std::any& resultParams) {
        OnEndBuyFlowers(resultCode, resultParams);
    });
}

// Ends the purchase. Success alone returns early to look for a facility; the other results show
// their reaction and fall through to ExitWorld, and a result not listed leaves without any
// reaction.
void FlowerBuyer::OnEndBuyFlowers(std::int32_t resultCode, const std::any& resultParams) {
    using Result = CharacterBehavior::Result;
    IPlayUIManager* ui = IPlayUIManager::Instance();
    IPlayMainPanel* mainPanel = ui != nullptr ? ui->MainPanel() : nullptr;
    switch (static_cast<Result>(resultCode)) {
    case Result::Success: {
        PlayAnimation(ANIM_AFTERPAYMENT);
        ShowEmotion(EmotionalBalloon::Code::Satisfied);
        // The pointer form of any_cast gives null on a type mismatch instead of throwing, so
        // without results only the item drops are skipped.
        if (const auto* results = std::any_cast<BuyFlowers::Results>(&resultParams)) {
            // Both items fall at the drop point that belongs to the sale stand named in the
            // results.
            const Placement::Code drop = Placement::GetDropCodeWithFacilityLayout(results->saleStandLayoutCode);
            TryDropVisitorItem(drop);
            TryDropStaffItem(drop);
        }
        Machine().SetState(State::FindAfterpaymentState);
        return;
    }
    case Result::Disrupter:
        ShowEmotion(EmotionalBalloon::Code::Angry);
        break;
    // The panel is optional: without it the notice is left out, but the buyer still gets angry and
    // leaves.
    case Result::Dirty:
        if (mainPanel != nullptr)
            mainPanel->GuideNotification().ShowTrashNotification();
        ShowEmotion(EmotionalBalloon::Code::Angry);
        break;
    case Result::NoFlower: {
        if (mainPanel != nullptr) {
            const FlowerBuyerTableUnit* row = TableUnit();
            AppDataManager* data = AppDataManager::Instance();
            const ManagedTableUnit* product =
                row != nullptr && data != nullptr
                    ? data->GetManagedTableUnit(Managed::Code::AreaProduct, row->productID)
                    : nullptr;
            // The notice names the buyer and the product, and a missing row or product leaves its
            // name empty rather than cancelling the notice.
            mainPanel->GuideNotification().ShowNoProductNotification(
                _tbUnit ? _tbUnit->localName.GetLocalizedString() : std::string(),
                product != nullptr ? product->localName.GetLocalizedString() : std::string());
        }
        ShowEmotion(EmotionalBalloon::Code::Angry);
        break;
    }
    default:
        break;
    }
    ExitWorld();
}

void FlowerBuyer::BuyFlower_Exit() {
    // The call stays stored until here, so a buyer cut off by a restart before it is called again.
    AppDataManager* data = AppDataManager::Instance();
    if (data != nullptr && data->Storages() != nullptr && _tbUnit)
        data->Storages()->World().RemoveFlowerBuyer(_tbUnit->id);
}

FlowerBuyer::State FlowerBuyer::TryGetAfterpaymentState() {
    // Clearing first matters on failure: the facility of the previous visit would otherwise be
    // returned as if it had just been reserved.
    _afterpaymentInfo.Clear();
    if (!_remainingAfterpaymentLayouts.empty()) {
        const int index = engine::Random::Index(static_cast<int>(_remainingAfterpaymentLayouts.size()));
        const FacilityLayout::Code layout = _remainingAfterpaymentLayouts[static_cast<std::size_t>(index)];
        // The reservation is made before the walk, so the place is held for this buyer while it is
        // on its way.
        const auto [reserved, position] = TryFacilityReservation(layout);
        if (reserved)
            _afterpaymentInfo.Set(State::VisitFacility, FacilityLayout::GetAreaCode(layout), layout, position);
        // The layout is struck off whether or not it had a place, so it is not drawn again for
        // this entry. With three layouts, a failed first try leaves two for the next.
        _remainingAfterpaymentLayouts.erase(_remainingAfterpaymentLayouts.begin() + index);
    }
    return _afterpaymentInfo.state;
}

void FlowerBuyer::FindAfterpaymentState_Enter() {
    const FlowerBuyerTableUnit* row = TableUnit();
    const int tries = row != nullptr ? row->tryAfterpaymentCount : 0;
    bool found = false;
    // The count is not reset between searches. With `tryAfterpaymentCount` 2, a first search that
    // succeeds at once leaves one try for the search after that visit; the third search makes
    // none, and the buyer goes to the exit. Once the list is empty, the tries left find nothing.
    while (_afterpaymentCount < tries) {
        ++_afterpaymentCount;
        if (TryGetAfterpaymentState() == State::VisitFacility) {
            found = true;
            break;
        }
    }
    if (!found)
        ExitWorld();
    Machine().SetState(State::MoveToTarget);
}

void FlowerBuyer::MoveToTarget_Enter() {
    Frame& frame = Machine();
    // The destination is copied into the frame on entry, since the buyer's states are set directly
    // and not through WalkTo.
    frame.movement.Set(_afterpaymentInfo.areaCode, _afterpaymentInfo.position, _afterpaymentInfo.state);
    // This callback decides the next state itself, so the frame's walk failure is only logged. The
    // state is read when the walk ends: VisitFacility for a facility, ExitWorld for the way out.
    frame.MoveToTarget_Enter(false, [this](std::int32_t resultCode, const std::any&) {
        if (static_cast<CharacterBehavior::Result>(resultCode) != CharacterBehavior::Result::Success)
            Machine().LogWalkFailure(resultCode);
        // The buyer never stays in MoveToTarget: a failed walk goes on as if it had arrived.
        Machine().SetState(_afterpaymentInfo.state);
    });
}

void FlowerBuyer::VisitFacility_Enter() {
    auto* visit = behaviors != nullptr ? behaviors->GetBehavior<VisitFacility>() : nullptr;
    if (visit == nullptr)
        return;
    // This is the facility where TryGetAfterpaymentState reserved a place, so the behavior gets
    // the same layout code.
    visit->SetBehaviorParameters(_afterpaymentInfo.facilityLayoutCode);
    // The result decides only whether satisfaction is shown. The buyer searches again in either
    // case, and the shared count of tries brings it to the exit in the end.
    visit->Begin(this, [this](std::int32_t resultCode, const std::any&) {
        if (static_cast<CharacterBehavior::Result>(resultCode) == CharacterBehavior::Result::Success)
            ShowEmotion(EmotionalBalloon::Code::Satisfied);
        Machine().SetState(State::FindAfterpaymentState);
    });
}
