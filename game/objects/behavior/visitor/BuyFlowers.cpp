/*
 * Drives a buyer through a table of steps, most of which start a walk, a wait or an order and
 * leave it to a callback to advance the flow. Queueing is event driven: line updates move the
 * buyer up, and at the head a stand update can hand it a seat. That seat is shared by the later
 * steps, and both the failures in OrderFlowers and the final step release it. Callbacks are bound
 * to the run that made them, so one that arrives after its run has ended does nothing.
 */
#include "game/objects/behavior/visitor/BuyFlowers.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/data/settings/AppSettingContainer.h"
#include "game/objects/environment/Seat.h"
#include "game/objects/environment/WaitingLine.h"
#include "game/objects/facility/FSSaleStand.h"
#include "game/objects/staff/OrderProcessingStaff.h"
#include "game/objects/visitor/VisitorBalloon.h"
#include "game/objects/visitor/VisitorObject.h"
#include "game/scenes/DropItemManager.h"
#include "game/scenes/LoadedObjectManager.h"
#include "game/scenes/world/WorldManager.h"
#include "game/scenes/world/area/FlowerShop.h"
#include "game/tables/TableContainer.h"
#include "game/tables/defines/Placement.h"

#include "engine/core/GameObject.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "vantor/Utility/UtilFunctions.h"

#include <memory>
#include <utility>

void BuyFlowers::SetBehaviorParameters(int productID, float orderTime, int reorderProbability) {
    _productID = productID;
    _orderTime = orderTime;
    _reorderProbability = reorderProbability;
}

void BuyFlowers::InitializeHandleID() {
    _handleID = HANDLE_ID;
}

void BuyFlowers::Initialize() {
    BehaviorHandler::Initialize();
    flows.clear();
    // A step's position in this table is its Flow value, so the empty entry stands for None, and a
    // new step has to go in at the same place here and in the enum.
    flows.push_back([] {});
    flows.push_back([this] { GoToFlowerShop(); });
    flows.push_back([this] { WaitForEntranceFlowerShop(); });
    flows.push_back([this] { GoToFlowerSaleStand(); });
    flows.push_back([this] { ShowFlowers(); });
    flows.push_back([this] { OrderFlowers(); });
    flows.push_back([this] { PayForFlowers(); });
    flows.push_back([this] { LeaveSaleStand(); });
}

void BuyFlowers::Begin(TransformObject* owner, EndCallback cbEnd) {
    BehaviorHandler::Begin(owner, std::move(cbEnd));
    _ownerVisitor = dynamic_cast<VisitorObject*>(owner);
    // Clears what the previous run left behind. The product, order time and reorder probability
    // are not touched, so they carry over unless SetBehaviorParameters is called again.
    _results = Results{};
    _reorderCount = 0;
    _targetArea = nullptr;
    _targetFacility = nullptr;
    _targetSeat = nullptr;
    _isShowing = false;
    _pendingWait = {};
    _lineSubscription.Reset();
    _standSubscription.Reset();
    _currentFlow = static_cast<std::int32_t>(Flow::None);
    SetFlow(Flow::GoToFlowerShop);
}

void BuyFlowers::Stop() {
    BehaviorHandler::Stop();
    _pendingWait = {};
    _isShowing = false;
    if (TransformObject* owner = BaseOwner())
        owner->StopMove();
    // The results go along on a stop too; the stand code in them is still None if no seat had been
    // taken.
    End(CharacterBehavior::Result::StopedByCommand, _results);
}

VisitorObject* BuyFlowers::Owner() const {
    // _ownerVisitor keeps its value after a run, so BaseOwner() decides whether it may still be
    // used.
    return BaseOwner() != nullptr ? _ownerVisitor : nullptr;
}

VisitorBalloon* BuyFlowers::Balloon() const {
    VisitorObject* owner = Owner();
    return owner != nullptr ? dynamic_cast<VisitorBalloon*>(owner->Balloon()) : nullptr;
}

void BuyFlowers::EndWith(CharacterBehavior::Result result) {
    // Both subscriptions go first, so that no line or stand event can reach a run whose end is
    // being reported.
    _lineSubscription.Reset();
    _standSubscription.Reset();
    End(result, _results);
}

std::function<bool()> BuyFlowers::LiveCheck() {
    // WhileLive wraps a callback without arguments, so a probe that raises a shared flag is
    // wrapped in place of the real callback. Each check lowers the flag and calls the probe; the
    // flag is up again only if the probe was let through. Once the run is over the probe is
    // skipped and the answer is false. Shared ownership keeps the flag alive as long as a copy of
    // the check exists.
    auto ran = std::make_shared<bool>(false);
    Step probe = WhileLive([ran] { *ran = true; });
    return [probe, ran] {
        *ran = false;
        probe();
        return *ran;
    };
}

bool BuyFlowers::IsOnShowingFlowers() const {
    return IsOnLive() && CurrentStep() == Flow::ShowFlowers && _isShowing;
}

void BuyFlowers::FinishShowingFlowers() {
    // Once per showing: the order wait and a tap may both ask, and a buyer served by staff shows nothing.
    if (!IsOnShowingFlowers())
        return;
    _isShowing = false;
    // After a tap the order wait is still running. Left alone, it could fire during the second
    // showing of a reorder, which belongs to the same live run, and cut that showing short.
    StopRoutine(_pendingWait);
    if (VisitorBalloon* balloon = Balloon())
        balloon->Hide();
    NextFlow();
}

void BuyFlowers::ReleaseFromSaleStand() {
    // Does nothing before a seat is taken. The pointer stays set afterwards, so TargetSeat() still
    // returns the seat that was released.
    if (_targetSeat != nullptr)
        _targetSeat->Release();
}

void BuyFlowers::GoToFlowerShop() {
    WorldManager* world = WorldManager::Instance();
    _targetArea = world != nullptr ? dynamic_cast<FlowerShop*>(world->GetArea(Managed::AreaCode::FlowerShop)) : nullptr;
    VisitorObject* owner = Owner();
    // The queueing steps use _targetArea and its entrance line without checking them, so the run
    // must not get past this point when either is null.
    if (_targetArea == nullptr || _targetArea->EntranceLine() == nullptr || owner == nullptr) {
        engine::Log::Error(engine::Format("{0}::{1}: no flower shop entrance line to queue in", gameObject().Name(),
                                          "GoToFlowerShop"));
        EndWith(CharacterBehavior::Result::InvalidTarget);
        return;
    }
    const engine::Vector2 booking = _targetArea->EntranceLine()->GetBookingPosition();
    owner->MoveWithPathFinder(engine::Vector3{booking.x, booking.y, 0.0f}, 0.0f, WhileLive([this] { NextFlow(); }));
}

void BuyFlowers::WaitForEntranceFlowerShop() {
    WaitingLine* line = _targetArea->EntranceLine();
    const engine::Vector2 place = line->Enter(Owner());
    // Subscribed before the walk to the place starts, so that a line moving up in the meantime
    // redirects the buyer.
    _lineSubscription = engine::Subscription(line->OnUpdateLine, WhileLive([this] { OnUpdateLine(); }));
    MoveToLinePlace(place);
}

void BuyFlowers::MoveToLinePlace(engine::Vector2 place) {
    VisitorObject* owner = Owner();
    if (owner != nullptr)
        owner->Move(owner->MovingSpeed(), place, WhileLive([this] { OnArriveInLine(); }));
}

void BuyFlowers::OnUpdateLine() {
    const auto [found, place] = _targetArea->EntranceLine()->GetLinePosition(Owner());
    // When the line has no place for the buyer, its current walk is left as it is.
    if (found)
        MoveToLinePlace(place);
}

void BuyFlowers::OnArriveInLine() {
    WaitingLine* line = _targetArea->EntranceLine();
    // Only the head of the line goes on. The second buyer, for example, returns here on arrival;
    // when the first leaves, the line update walks it forward and this runs again with it at the
    // head. The step check drops arrivals that come after the queueing step is over.
    if (CurrentStep() != Flow::WaitForEntranceFlowerShop || !line->IsFirst(Owner()))
        return;
    // The head has no place left to move up to, and without the subscription its own Leave cannot
    // call back into OnUpdateLine.
    _lineSubscription.Reset();
    if (line->IsInterrupted()) {
        GiveUpOnBlockedLine();
        return;
    }
    const auto [stand, seat] = _targetArea->GetEmptySaleStandSeat(Seat::OwnerType::Visitor);
    if (stand != nullptr && seat != nullptr) {
        TakeSeat(stand, seat);
        return;
    }
    // Waits at the head of the line until a stand's visitor seat frees up.
    _standSubscription = engine::Subscription(_targetArea->OnUpdateAvailableSaleStand,
                                              [this, live = LiveCheck()](FacilityObject* facility, Seat* seat) {
                                                  if (live())
                                                      OnUpdateAvailableSaleStand(facility, seat);
                                              });
}

void BuyFlowers::OnUpdateAvailableSaleStand(FacilityObject* facility, Seat* seat) {
    // Dropped before anything else, so that a further stand event, even one raised while this seat
    // is being reserved, cannot give the buyer a second seat.
    _standSubscription.Reset();
    // The line may have been blocked while the buyer waited at its head, so the check made on
    // arrival is repeated.
    if (_targetArea->EntranceLine()->IsInterrupted()) {
        GiveUpOnBlockedLine();
        return;
    }
    TakeSeat(dynamic_cast<FSSaleStand*>(facility), seat);
}

void BuyFlowers::GiveUpOnBlockedLine() {
    _targetArea->EntranceLine()->Leave(Owner());
    EndWith(CharacterBehavior::Result::Disrupter);
}

void BuyFlowers::TakeSeat(FSSaleStand* stand, Seat* seat) {
    // A facility that is not a sale stand arrives here as null. The stand code then stays None and
    // the buyer still walks to the seat, but OrderFlowers cannot place an order and ends the run.
    _targetFacility = stand;
    _targetSeat = seat;
    _results.saleStandLayoutCode = stand != nullptr ? stand->LayoutCode() : FacilityLayout::Code::None;
    // Reserved before the line is left: leaving brings the next buyer to the head, and it must not
    // find this seat still free.
    seat->Reserve(Owner());
    // The line moves the buyers behind up as this one leaves it.
    _targetArea->EntranceLine()->Leave(Owner());
    NextFlow();
}

void BuyFlowers::GoToFlowerSaleStand() {
    VisitorObject* owner = Owner();
    const engine::Vector2 seatPosition = _targetSeat->Position();
    owner->MoveWithPathFinder(engine::Vector3{seatPosition.x, seatPosition.y, 0.0f}, 0.0f, WhileLive([this] {
                                  // The reservation becomes a hold only once the buyer has
                                  // arrived.
                                  _targetSeat->Hold(Owner());
                                  NextFlow();
                              }));
}

bool BuyFlowers::HasWorkbench() {
    WorldManager* world = WorldManager::Instance();
    const FacilityObject* workbench =
        world != nullptr ? world->GetFacility(static_cast<int>(FacilityLayout::Code::FW_Workbench)) : nullptr;
    return workbench != nullptr && workbench->IsValid();
}

bool BuyFlowers::IsOrderStaffAtWork() {
    LoadedObjectManager* spawner = LoadedObjectManager::Instance();
    auto* staff = spawner != nullptr
                      ? dynamic_cast<OrderProcessingStaff*>(spawner->GetStaff(Staff::Code::OrderProcessing))
                      : nullptr;
    return staff != nullptr && !staff->IsBreakTime();
}

void BuyFlowers::ShowFlowers() {
    VisitorBalloon* balloon = Balloon();
    AppDataManager* data = AppDataManager::Instance();
    StorageContainer* storages = data != nullptr ? data->Storages() : nullptr;
    // Stock is checked before staff, so a staff member at work does not push through an order for
    // a product the storage lacks.
    const bool holdsProduct = storages != nullptr && storages->AreaProduct().GetItem(_productID) != nullptr;
    if (!holdsProduct) {
        // Nothing to serve: the buyer waits with its order until the player taps it.
        _isShowing = true;
        if (balloon != nullptr)
            balloon->ShowOrder(0.0f);
        return;
    }
    if (IsOrderStaffAtWork()) {
        // _isShowing stays false on this path, so a tap cannot advance the flow a second time.
        NextFlow();
        return;
    }
    _isShowing = true;
    _pendingWait = CallAfter(_orderTime, WhileLive([this] { FinishShowingFlowers(); }));
    if (balloon != nullptr)
        balloon->ShowOrder(_orderTime);
}

void BuyFlowers::OrderFlowers() {
    AppDataManager* data = AppDataManager::Instance();
    // Without loaded settings, the limit is the default of a freshly made GarbageData.
    const int minNumDirty = data != nullptr && data->Settings() != nullptr ? data->Settings()->play.garbage.minNumDirty
                                                                           : PlaySettings::GarbageData{}.minNumDirty;
    DropItemManager* drops = DropItemManager::Instance();
    const int garbage = drops != nullptr ? drops->GetDropItemCount(DropItem::Kind::Garbage) : 0;
    // Reaching the limit is enough: with a limit of 5, four pieces let the order through and five
    // end the run. The check is made for each order, so a buyer that has already paid once can
    // still end with Dirty on its reorder.
    if (garbage >= minNumDirty) {
        ReleaseFromSaleStand();
        EndWith(CharacterBehavior::Result::Dirty);
        return;
    }
    if (VisitorBalloon* balloon = Balloon())
        balloon->ShowEmotion(EmotionalBalloon::Code::Waiting, 0.0f);
    if (_targetFacility == nullptr || !HasWorkbench()) {
        // Nothing could ever make the flower: the buyer leaves without it instead of waiting for good.
        ReleaseFromSaleStand();
        EndWith(CharacterBehavior::Result::NoFlower);
        return;
    }
    auto onBeginWork = WhileLive([this] {
        if (VisitorBalloon* balloon = Balloon())
            balloon->Hide();
    });
    auto onFinish = [this, live = LiveCheck()](bool isSuccess) {
        if (!live())
            return;
        if (isSuccess) {
            NextFlow();
            return;
        }
        // A failed order never gets to LeaveSaleStand, so the seat has to be given back here.
        ReleaseFromSaleStand();
        EndWith(CharacterBehavior::Result::NoFlower);
    };
    _targetFacility->OrderFlowers(_productID, onBeginWork, onFinish);
}

void BuyFlowers::PayForFlowers() {
    VisitorObject* owner = Owner();
    const Placement::Code drop = Placement::GetDropCodeWithFacilityLayout(_results.saleStandLayoutCode);
    AppDataManager* data = AppDataManager::Instance();
    TableContainer* tables = data != nullptr ? data->Tables() : nullptr;
    StorageContainer* storages = data != nullptr ? data->Storages() : nullptr;
    const auto row = tables != nullptr ? tables->AreaProduct().GetUnit(_productID) : nullptr;
    const int grade = storages != nullptr ? storages->AreaProduct().GetItemGrade(_productID) : 0;
    // The payment follows the product's current grade, with one drop per income: a grade with two
    // incomes drops two items. If the row or the grade data is missing, nothing is dropped and the
    // purchase still goes on.
    if (const AreaProduct::Grade* gradeData = row != nullptr ? row->GetGradeData(grade) : nullptr)
        for (const Managed::Item& income : gradeData->incomes)
            owner->DropPaymentItem(drop, income);

    // The probability is drawn against a range of 0 to 10000, so 2500 stands for about one in
    // four. The count is tested first: after one reorder it is 1, the draw is skipped and the
    // buyer leaves, which limits a run to two orders.
    if (_reorderCount <= 0 && Vantor::Utility::UtilFunctions::IsInRandomPercentage(_reorderProbability, 0, 10000)) {
        ++_reorderCount;
        // Goes back with the seat still held, and returns so that NextFlow does not advance the
        // flow as well.
        SetFlow(Flow::ShowFlowers);
        return;
    }
    NextFlow();
}

void BuyFlowers::LeaveSaleStand() {
    ReleaseFromSaleStand();
    // This is the last step in the table, so advancing from here finishes the run with Success and
    // the results from SuccessParams.
    NextFlow();
}
