#pragma once

#include "engine/events/Event.h"
#include "engine/routine/RoutineHandle.h"
#include "vantor/Domain/DeliveryOrder.h"
#include "vantor/Domain/Staff.h"
#include "vantor/Framework/Singleton.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/Managed/Item.h"

#include <optional>
#include <string_view>
#include <vector>

class IDeliveryStaff;

// The farm's delivery board. Once a local day the orders that are neither out on delivery nor waiting for their
// reward give way to new ones, drawn by weight without replacement from the order group of the player's
// experience. The player sends an order off with a free delivery staff member; once its required time has passed on
// the real clock the returning staff member completes it, and the player collects its reward. The delivery staff
// register here as they spawn. A check runs at once and then every checkInterval seconds (renewing when due and
// raising OnUpdateTimer for the timers on the field), restarted on every return to the foreground. While visiting
// a friend it does nothing but keep the staff registry.
class DeliveryManager : public Vantor::Framework::Singleton<DeliveryManager> {
public:
    static constexpr std::string_view ClassName = "DeliveryManager";

    // The delivery staff of one category, in the order they registered.
    struct StaffInformation {
        DeliveryOrder::Category category = DeliveryOrder::Category::None;
        std::vector<Staff::Code> staffCodes;
    };

    // Raised after every check.
    static inline engine::Event<> OnUpdateTimer;

    // Authored with the scene: the seconds between two checks of the orders.
    int checkInterval = 3;
    // Authored: the notice when no new order can be drawn for a single renewal.
    Vantor::Localization::LocalizationData localNoMoreOrder{Vantor::Localization::LocalizationTable::System,
                                                            "Message/NoMoreOrder"};

    void Initialize();
    bool IsInitialized() const { return _initialized; }
    bool IsUpdateRunning() const { return _updateCoroutine.IsRunning(); }
    // Stops the running check routine and starts a new one, which checks at once.
    void StartUpdateCoroutine();

    // Called by each delivery staff member when it spawns, also while visiting; a code twice is logged and kept once.
    void RegisterStaff(DeliveryOrder::Category category, Staff::Code staffCode);
    const StaffInformation* GetStaffInformation(DeliveryOrder::Category category) const;
    // The first registered staff member of the category that is spawned and workable; None when there is none.
    Staff::Code GetWorkableStaffCode(DeliveryOrder::Category category) const;

    // Whether one more order could be drawn with every order on the board left out.
    bool HasRenewalOrder(DeliveryOrder::Category category) const;
    // Up to number order ids (number 0 or less: the group's numOrder) drawn by weight without replacement from the
    // group of the player's experience, leaving out exceptionIDs.
    std::vector<int> GetRenewalOrderIDs(DeliveryOrder::Category category, const std::vector<int>& exceptionIDs,
                                        int number) const;
    // The daily renewal, when it is due.
    void TryRenewalAllOrders();
    // Replaces one deliverable order by a newly drawn one; an order out on delivery or waiting for its reward is
    // refused, and with nothing left to draw the no-more-orders notice opens.
    void RenewalOrder(DeliveryOrder::Category category, int orderID);
    // Sends a deliverable order off with the first free staff member; false without one or for another state.
    bool TryStartDelivery(DeliveryOrder::Category category, int orderID);
    // Called by the returning staff member: the order becomes rewardable once its required time has passed.
    void TryCompleteDelivery(DeliveryOrder::Category category, int orderID);
    // The reward of a rewardable order, collected and saved; none when refused.
    std::optional<Managed::Item> TakeDeliveryRewards(DeliveryOrder::Category category, int orderID);

    // The delivery staff member spawned for the code, when it is one.
    static IDeliveryStaff* FindDeliveryStaff(Staff::Code staffCode);

protected:
    void OnApplicationPause(bool paused) override;

private:
    engine::Routine UpdateCoroutine(int interval);
    void Check();

    std::vector<StaffInformation> _staffInfos;
    bool _initialized = false;
    engine::RoutineHandle _updateCoroutine;
};
