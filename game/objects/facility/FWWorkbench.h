#pragma once

#include "game/objects/facility/FacilityObject.h"

#include "engine/core/Handle.h"
#include "vantor/Domain/Staff.h"

#include <deque>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

class FSProduct;
class FSSaleStand;
class IWorkbenchFlorist;
class Seat;

// The flower workbench: the staff seats at which its florists trim flowers, and the first-in first-out queue of the
// trimming orders that the sale stands send it. A free florist takes the oldest order, trims the flower, flies it to
// the ordering stand and reports through the order, so each order's answer reaches the buyer who placed it. The queue
// lives as long as the workbench; nothing stores it.
class FWWorkbench : public FacilityObject {
public:
    static constexpr std::string_view ClassName = "FWWorkbench";

    // Called when the stand starts selling this order's flower.
    using BeginWorkCallback = std::function<void()>;
    // Called once when the order ends: true after the sale, false when it could not be served.
    using FinishCallback = std::function<void(bool isSuccess)>;

    // One place where a florist works: the florist's staff code, where it stands and where its flower lies.
    struct StaffSeat {
        Staff::Code code = Staff::Code::None;
        Seat* staff = nullptr;
        Seat* flower = nullptr;
    };

    // One flower ordered at a stand, carrying the callbacks of the buyer who ordered it.
    struct Order {
        engine::Handle<FSSaleStand> from;
        int productID = 0;
        BeginWorkCallback cbBeginWork;
        FinishCallback cbFinish;

        FSSaleStand* From() const;
        // The florist's report: the trimmed flower (isSuccess) or the failure goes to the ordering stand, which
        // sells it for this order's buyer or tells that buyer the order failed. With the stand gone, a failure
        // still reaches the buyer and a trimmed flower goes back to its pool.
        void Finish(bool isSuccess, FSProduct* flowerProduct) const;
    };

    // Authored.
    std::vector<StaffSeat> staffSeats;

    // Appends an order of the stand with its buyer's callbacks.
    void TrimFlowers(FSSaleStand* from, int productID, BeginWorkCallback cbBeginWork = nullptr,
                     FinishCallback cbFinish = nullptr);
    void TrimFlowers(Order order);
    // (true, the oldest order, removed from the queue), or (false, an empty order) when none waits.
    std::pair<bool, Order> GetOrder();
    int OrderCount() const { return static_cast<int>(_orders.size()); }

    // The first staff seat of that code, or none.
    const StaffSeat* GetStaffSeat(Staff::Code code) const;
    // The florist of the first staff seat, in list order, whose staff seat is taken by a florist that is workable;
    // none otherwise.
    IWorkbenchFlorist* GetWorkableStaff() const;

private:
    std::deque<Order> _orders;
};
