#pragma once

#include "game/objects/delivery/IDeliveryStaff.h"
#include "game/objects/staff/MovableStaff.h"
#include "game/objects/staff/TouchableStaff.h"

#include "engine/routine/RoutineHandle.h"
#include "vantor/Domain/DeliveryOrder.h"

#include <string_view>

class BaseBalloon;

// Carries the farm's delivery orders: waits at its post in the farm until the delivery manager sends it out, walks to
// the flower shop's delivery point, waits there until its delivery timer sends it back, and on its return completes
// the order and rests until the player takes the reward from its balloon.
class DeliveryStaff : public TouchableStaff<MovableStaff>, public IDeliveryStaff {
public:
    static constexpr std::string_view TypeName = "DeliveryStaff";
    static constexpr std::string_view ANIM_END_WORK = "EndWork";

    // Authored with the template.
    BaseBalloon* balloon = nullptr;
    DeliveryOrder::Category _category = DeliveryOrder::Category::None;
    Staff::Code _staffCode = Staff::Code::None;
    // The order the member carries; 0 for none.
    int currentOrderId = 0;

    // The delivery staff names this work type but does its work itself.
    CharacterBehavior::Type WorkBehaviorType() const override { return CharacterBehavior::Type::Delivery; }
    void Spawn() override;
    // Never while an order of its own is out or waits for its reward: the work cycle's breaks end on their own clock,
    // and the hold set at spawn does not outlast the cycle's first step.
    bool IsWorkable() const override {
        return MovableStaff::IsWorkable() && PendingOrderState() == DeliveryOrder::State::None;
    }

    // Sends the member out with the order (isWork) or back to its post.
    void MoveToTarget(bool isWork, int orderId) override;
    // Called when the player takes the reward: free for the next delivery.
    void SetWorkable(bool isWorkable) { SetBreakTime(!isWorkable); }
    // Satisfied while the member's order waits for its reward, otherwise Waiting; then shown.
    void SetBalloon();
    void OnClickBalloon() override;
    // The first of the member's orders that is not rewarded yet.
    DeliveryOrder::State PendingOrderState() const;

protected:
    engine::Routine FindTargetRoutine() override;
    // The member waits at the delivery point until its timer sends it back.
    void Work_Enter() override {}

private:
    void TryCompleteDelivery();
    void HideBalloon();
};
