#pragma once

// What the delivery board needs of a delivery staff member: whether it is free to take an order, and the walk out
// with an order (isWork true) or back from it (isWork false). The farm's delivery staff implement it; the delivery
// manager and the delivery timers find it on the staff member spawned for a staff code.
class IDeliveryStaff {
public:
    virtual ~IDeliveryStaff() = default;

    virtual bool IsWorkable() const = 0;
    virtual void MoveToTarget(bool isWork, int orderID) = 0;
};
