/*
 * Moves a delivery member between its post in the farm and the flower shop, keeping its balloon
 * and touch in step with the stored order. MoveToTarget starts either leg: the outward one leads
 * to Work, the homeward one to FindTarget, whose routine asks the delivery manager to complete the
 * order. The order's state is read from the storage on demand, so Spawn can pick up a delivery
 * that was under way.
 */
#include "game/objects/staff/DeliveryStaff.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/data/storages/DeliveryOrderStorage.h"
#include "game/objects/BaseBalloon.h"
#include "game/scenes/DeliveryManager.h"
#include "game/scenes/IPlayUIManager.h"
#include "game/scenes/world/WorldManager.h"
#include "game/scenes/world/area/Area.h"

#include "engine/physics/Collider2D.h"
#include "engine/routine/Waits.h"
#include "vantor/Sound/MusicBox.h"

namespace {

DeliveryOrderStorage* Orders() {
    AppDataManager* data = AppDataManager::Instance();
    return data != nullptr && data->Storages() != nullptr ? &data->Storages()->DeliveryOrder() : nullptr;
}

int StaffIDOf(Staff::Code staffCode) {
    AppDataManager* data = AppDataManager::Instance();
    return data != nullptr ? data->GetStaffID(staffCode) : 0;
}

} // namespace

void DeliveryStaff::Spawn() {
    // An authored code wins and None falls back to StaffCode(). It is settled first because the
    // registration and the order lookup below both use it.
    if (_staffCode == Staff::Code::None)
        _staffCode = StaffCode();
    if (balloon != nullptr)
        balloon->Initialize([this] { OnClickBalloon(); });
    MovableStaff::Spawn();
    if (DeliveryManager* delivery = DeliveryManager::Instance())
        delivery->RegisterStaff(_category, _staffCode);
    SetBalloon();

    switch (PendingOrderState()) {
    case DeliveryOrder::State::Rewardable:
        // Back from a finished delivery: not free until the reward is taken.
        SetBreakTime(true);
        break;
    case DeliveryOrder::State::OnDelivery: {
        // Out on a delivery when the game starts: it waits at the flower shop's exit for its timer.
        SetState(State::Work);
        _currentAreaCode = Managed::AreaCode::FlowerShop;
        WorldManager* world = WorldManager::Instance();
        if (Area* shop = world != nullptr ? world->GetArea(Managed::AreaCode::FlowerShop) : nullptr) {
            SetPathFinding(shop->PathFinding());
            const auto [found, exit] = shop->Gates().GetPosition(GateContainer::GateType::Exit, false, 0);
            if (found)
                SetPosition(exit);
        }
        // Undoes the balloon shown by SetBalloon above; touch stays off until FindTargetRoutine
        // turns it on again.
        EnableTouchColliders(false);
        HideBalloon();
        break;
    }
    default:
        break;
    }
}

DeliveryOrder::State DeliveryStaff::PendingOrderState() const {
    DeliveryOrderStorage* orders = Orders();
    // Without a storage or a matching order the result is None, which IsWorkable takes as free for
    // work.
    const auto* order =
        orders != nullptr ? orders->GetNoRewardedOrderByStaffID(_category, StaffIDOf(_staffCode)) : nullptr;
    return order != nullptr ? order->state : DeliveryOrder::State::None;
}

void DeliveryStaff::TryCompleteDelivery() {
    if (DeliveryManager* delivery = DeliveryManager::Instance())
        delivery->TryCompleteDelivery(_category, currentOrderId);
}

engine::Routine DeliveryStaff::FindTargetRoutine() {
    // An ID of 0 means no order was carried, so a member that gets here without one skips both the
    // completion and the break.
    const bool isBack = _category != DeliveryOrder::Category::None && currentOrderId != 0;
    if (isBack) {
        TryCompleteDelivery();
        SetBreakTime(true);
    }
    EnableTouchColliders(true);
    StopAnimation(ANIM_WORK);
    StopAnimation(ANIM_END_WORK);
    SetBalloon();
    // Its timer may have ended before the order's time has passed on the game clock: the member keeps trying each
    // second instead of resting until the next load.
    if (isBack) {
        DeliveryOrderStorage* orders = Orders();
        while (true) {
            // Looked up again on each pass, so no order pointer is kept across the wait. The loop
            // ends when the order is gone or has left OnDelivery.
            const auto* order = orders != nullptr ? orders->GetOrder(_category, currentOrderId) : nullptr;
            if (order == nullptr || order->state != DeliveryOrder::State::OnDelivery)
                break;
            engine::WaitForSeconds wait{1.0};
            co_await wait;
            TryCompleteDelivery();
        }
        // The first SetBalloon showed Waiting if the order was still OnDelivery; once it has
        // become Rewardable this second call changes it to Satisfied.
        SetBalloon();
    }
    // Even with no order to wait for, the routine gives up one frame before it ends.
    engine::NextFrame frame;
    co_await frame;
}

void DeliveryStaff::MoveToTarget(bool isWork, int orderId) {
    EnableTouchColliders(false);
    HideBalloon();
    WorldManager* world = WorldManager::Instance();
    if (isWork) {
        PlayAnimation(ANIM_WORK);
        const engine::Vector2 wait =
            world != nullptr ? world->GetPlacementPosition(static_cast<int>(Placement::Code::DeliveryStaff_Wait))
                             : engine::Vector2{};
        // The last argument is the state for the arrival. Work_Enter is empty here, so the member
        // stands at the wait point until MoveToTarget is called with isWork false.
        _moveParams.Set(Managed::AreaCode::FlowerShop, wait, 0.0f, State::Work);
    } else {
        PlayAnimation(ANIM_END_WORK);
        const engine::Vector2 home =
            world != nullptr ? world->GetPlacementPosition(static_cast<int>(Placement::GetStaffSpawnCode(_staffCode)))
                             : engine::Vector2{};
        _moveParams.Set(Managed::AreaCode::Farm, home, 0.0f, State::FindTarget);
    }
    // Set before the state changes, and needed on the way home too: FindTargetRoutine completes
    // the order by this ID, and a 0 would make it skip the completion.
    currentOrderId = orderId;
    SetState(State::MoveToTarget);
}

void DeliveryStaff::SetBalloon() {
    if (balloon == nullptr)
        return;
    // An order still OnDelivery gives Waiting, the same as no order at all.
    const auto code = PendingOrderState() == DeliveryOrder::State::Rewardable ? EmotionalBalloon::Code::Satisfied
                                                                              : EmotionalBalloon::Code::Waiting;
    balloon->SetButtonSprite(BaseBalloon::EmotionSprite(code));
    balloon->Show();
}

void DeliveryStaff::HideBalloon() {
    if (balloon != nullptr)
        balloon->Hide();
}

void DeliveryStaff::OnClickBalloon() {
    if (auto* musicBox = Vantor::Sound::MusicBox::Instance())
        musicBox->PlaySFX(Vantor::Sound::MusicBox::SfxType::DefaultTouch);
    if (IPlayUIManager* ui = IPlayUIManager::Instance())
        ui->OpenDeliveryPopup(nullptr);
}

void DeliveryStaff::EnableTouchColliders(bool enable) {
    if (touchCollider != nullptr)
        touchCollider->SetEnabled(enable);
}
