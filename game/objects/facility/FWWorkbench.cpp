/*
 * Queues trimming orders and finds florists at the staff seats. Orders go in at the back and come
 * out at the front; the workbench starts no work itself, so an order waits until GetOrder is
 * called.
 */
#include "game/objects/facility/FWWorkbench.h"

#include "game/objects/environment/IHolder.h"
#include "game/objects/environment/Seat.h"
#include "game/objects/facility/FSSaleStand.h"
#include "game/objects/facility/IWorkbenchFlorist.h"

#include <utility>

void FWWorkbench::TrimFlowers(FSSaleStand* from, int productID, BeginWorkCallback cbBeginWork,
                              FinishCallback cbFinish) {
    TrimFlowers(Order{from, productID, std::move(cbBeginWork), std::move(cbFinish)});
}

void FWWorkbench::TrimFlowers(Order order) {
    _orders.push_back(std::move(order));
}

std::pair<bool, FWWorkbench::Order> FWWorkbench::GetOrder() {
    if (_orders.empty())
        return {false, Order{}};
    // Moved out before the pop, which destroys the front element.
    Order order = std::move(_orders.front());
    _orders.pop_front();
    return {true, std::move(order)};
}

const FWWorkbench::StaffSeat* FWWorkbench::GetStaffSeat(Staff::Code code) const {
    for (const StaffSeat& seat : staffSeats)
        if (seat.code == code)
            return &seat;
    return nullptr;
}

IWorkbenchFlorist* FWWorkbench::GetWorkableStaff() const {
    for (const StaffSeat& seat : staffSeats) {
        // A seat that is only reserved is not empty, so its holder is considered too.
        if (!seat.staff || seat.staff->IsEmpty())
            continue;
        // Gives null for a holder that is not a florist, and the search goes on.
        auto* florist = dynamic_cast<IWorkbenchFlorist*>(seat.staff->Holder());
        if (florist && florist->IsWorkable())
            return florist;
    }
    return nullptr;
}
