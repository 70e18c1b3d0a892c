#pragma once

#include "engine/events/Event.h"
#include "game/tables/shared/CumulativeParametersTypes.h"
#include "vantor/Framework/Singleton.h"
#include "vantor/Managed/AreaCode.h"

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

// The play scene's sums of the lasting bonuses that owned facilities and hired staff grant: inventory capacity, the
// flower shop's idle reward and its cap, the six flower sale stands' time efficiency and the plaza gamble's extra
// daily chances. The scene sums the owned facilities and hired staff once while it loads; every facility or staff
// member collected while it plays adds its own. Nothing is taken away during a scene: a new play scene recomputes the
// sums from the storages. In visit mode the facility and staff storages give the friend's data, so the sums describe
// the friend's world, while the inventory total stays the player's own.
class CumulativeParameters : public Vantor::Framework::Singleton<CumulativeParameters>,
                             public CumulativeParametersTypes {
public:
    static constexpr std::string_view ClassName = "CumulativeParameters";

    using UpdateParameterEvent = engine::Event<Code>;
    // A parameter was added while playing; the sums made by Initialize raise none.
    static inline UpdateParameterEvent OnUpdateParameter;

    // Listens to the facility and staff collections while enabled.
    void Awake() override;

    // Adds the parameters of every owned facility, then of every hired staff member, in stored order and without
    // events. The sums are not cleared first: the object is new with every play scene.
    void Initialize();

    // The row's parameters in list order; a row that does not exist adds nothing, silently.
    void AccumulateFacilityParameter(int facilityID, bool invokeEvent);
    void AccumulateStaffParameter(int staffID, bool invokeEvent);
    // Adds the value to the sum of its code; false with a warning for a code without a sum (None included).
    bool AccumulateParameter(const Parameter& parameter);

    int PL_Gamble_DailyChance() const { return _plGamble_DailyChance; }
    std::int64_t FA_Inventory_Capacity() const { return _faInventory_Capacity; }
    // (idle reward per interval, its maximum) of the flower shop; any other area is logged and gets (0, 0).
    std::pair<std::int64_t, std::int64_t> GetIdleReward(Managed::AreaCode areaCode) const;
    // The sum of the sale stand of that layout (101 to 106); any other code is logged and gets 0.
    std::int64_t GetFSSaleStand_TimeEfficiency(int layoutCode) const;

    // Every consumable but the item pieces, plus every area product: the player's own in every mode.
    std::int64_t GetInventoryTotalAmount() const;
    bool IsFullInventory() const;
    // Whether adding `increaseAmount` would pass the capacity.
    bool IsOverflowInventory(std::int64_t increaseAmount) const;

private:
    // Adds a row's parameters in list order; `idName` and `id` name the row in the error line of a parameter
    // without a sum.
    void AccumulateRow(const std::vector<Parameter>& parameters, std::string_view operation, std::string_view idName,
                       int id, bool invokeEvent);

    void OnCollectFacility(int facilityID);
    void OnCollectStaff(int staffID);

    std::int64_t _fs_IdleReward = 0;
    std::int64_t _fs_MaxIdleReward = 0;
    std::int64_t _fsSaleStand1_TimeEfficiency = 0;
    std::int64_t _fsSaleStand2_TimeEfficiency = 0;
    std::int64_t _fsSaleStand3_TimeEfficiency = 0;
    std::int64_t _fsSaleStand4_TimeEfficiency = 0;
    std::int64_t _fsSaleStand5_TimeEfficiency = 0;
    std::int64_t _fsSaleStand6_TimeEfficiency = 0;
    std::int64_t _faInventory_Capacity = 0;
    std::int32_t _plGamble_DailyChance = 0;
};
