/*
 * Keeps a running total for each kind of bonus and answers questions that depend on them, such as
 * whether the inventory is full. The totals grow along two paths: Initialize walks the stored
 * facilities and staff silently, while the collect events add one id at a time and raise
 * OnUpdateParameter. Both paths look up the table row and end in AccumulateParameter, which picks
 * the field for the code. Nothing records which ids were already added, so an id that arrives
 * twice counts twice.
 */
#include "game/scenes/CumulativeParameters.h"

#include "game/data/AppDataAccess.h"
#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/data/storages/SaturatingAmount.h"
#include "game/tables/TableContainer.h"
#include "vantor/Managed/CodeName.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"

#include <string>

namespace {

std::string ParameterCodeName(CumulativeParametersTypes::Code code) {
    using Code = CumulativeParametersTypes::Code;
    switch (code) {
    case Code::None:
        return "None";
    case Code::Inventory_Capacity:
        return "Inventory_Capacity";
    case Code::FS_IdleReward:
        return "FS_IdleReward";
    case Code::FS_MaxIdleReward:
        return "FS_MaxIdleReward";
    case Code::FSSaleStand1_TimeEfficiency:
        return "FSSaleStand1_TimeEfficiency";
    case Code::FSSaleStand2_TimeEfficiency:
        return "FSSaleStand2_TimeEfficiency";
    case Code::FSSaleStand3_TimeEfficiency:
        return "FSSaleStand3_TimeEfficiency";
    case Code::FSSaleStand4_TimeEfficiency:
        return "FSSaleStand4_TimeEfficiency";
    case Code::FSSaleStand5_TimeEfficiency:
        return "FSSaleStand5_TimeEfficiency";
    case Code::FSSaleStand6_TimeEfficiency:
        return "FSSaleStand6_TimeEfficiency";
    case Code::PLGamble_DailyChance:
        return "PLGamble_DailyChance";
    }
    // An enum variable can hold a number that has no enumerator; such a code is logged as that
    // number.
    return std::to_string(static_cast<std::int32_t>(code));
}

} // namespace

void CumulativeParameters::Awake() {
    // The CollectHow argument is dropped because a facility adds the same bonus however it was
    // gained.
    BindWhileEnabled(FacilityStorage::OnCollectFacility,
                     [this](int facilityID, Managed::CollectHow) { OnCollectFacility(facilityID); });
    BindWhileEnabled(StaffStorage::OnCollectStaff, [this](int staffID) { OnCollectStaff(staffID); });
}

void CumulativeParameters::Initialize() {
    StorageContainer* storages = AppStorages();
    if (storages == nullptr) {
        engine::Log::Error(engine::Format("{0}::{1}: there are no player storages to sum.", ClassName, "Initialize"));
        return;
    }
    // Passing false keeps listeners from being called while the sums are still incomplete.
    for (const std::int32_t facilityID : storages->Facility().FacilityIDList())
        AccumulateFacilityParameter(facilityID, false);
    for (const int staffID : storages->Staff().GetExistStaffIDs())
        AccumulateStaffParameter(staffID, false);
}

void CumulativeParameters::AccumulateFacilityParameter(int facilityID, bool invokeEvent) {
    const TableContainer* tables = AppTables();
    if (tables == nullptr)
        return;
    const FacilityTable::Unit row = tables->Facility().GetUnit(facilityID);
    if (!row)
        return;
    // The method name and the id label serve only the error line; they have no effect on what is
    // added.
    AccumulateRow(row->cumulativeParameters, "AccumulateFacilityParameter", "facilityID", facilityID, invokeEvent);
}

void CumulativeParameters::AccumulateStaffParameter(int staffID, bool invokeEvent) {
    const TableContainer* tables = AppTables();
    if (tables == nullptr)
        return;
    const std::shared_ptr<StaffTableUnit> row = tables->Staff().GetUnit(staffID);
    if (!row)
        return;
    AccumulateRow(row->cumulativeParameters, "AccumulateStaffParameter", "StaffID", staffID, invokeEvent);
}

void CumulativeParameters::AccumulateRow(const std::vector<Parameter>& parameters, std::string_view operation,
                                         std::string_view idName, int id, bool invokeEvent) {
    // A parameter that cannot be added does not stop the row: FS_IdleReward 5, None 1,
    // Inventory_Capacity 20 adds the 5 and the 20 and raises at most two events.
    for (const Parameter& parameter : parameters) {
        if (!AccumulateParameter(parameter)) {
            // AccumulateParameter has already warned about the code itself; this line adds which
            // row it came from.
            engine::Log::Error(engine::Format("{0}::{1}: Wrong facility paramter code. {2}={3}, code={4}", ClassName,
                                              operation, idName, id, ParameterCodeName(parameter.code)));
            continue;
        }
        // Raised after the addition, so a listener that reads the sum gets the new value. Later
        // parameters of the same row are not yet included at that moment.
        if (invokeEvent)
            OnUpdateParameter.Invoke(parameter.code);
    }
}

// A new code needs a field and a case here, and a name in ParameterCodeName for the logs. Without
// the case its values are refused and reach no sum.
bool CumulativeParameters::AccumulateParameter(const Parameter& parameter) {
    // Widened once for the 64-bit sums; the daily chance case goes back to parameter.value because
    // its sum has 32 bits.
    const std::int64_t value = parameter.value;
    switch (parameter.code) {
    case Code::Inventory_Capacity:
        _faInventory_Capacity += value;
        return true;
    case Code::FS_IdleReward:
        _fs_IdleReward += value;
        return true;
    case Code::FS_MaxIdleReward:
        _fs_MaxIdleReward += value;
        return true;
    case Code::FSSaleStand1_TimeEfficiency:
        _fsSaleStand1_TimeEfficiency += value;
        return true;
    case Code::FSSaleStand2_TimeEfficiency:
        _fsSaleStand2_TimeEfficiency += value;
        return true;
    case Code::FSSaleStand3_TimeEfficiency:
        _fsSaleStand3_TimeEfficiency += value;
        return true;
    case Code::FSSaleStand4_TimeEfficiency:
        _fsSaleStand4_TimeEfficiency += value;
        return true;
    case Code::FSSaleStand5_TimeEfficiency:
        _fsSaleStand5_TimeEfficiency += value;
        return true;
    case Code::FSSaleStand6_TimeEfficiency:
        _fsSaleStand6_TimeEfficiency += value;
        return true;
    // For instance, a sum of 2147483647 plus 1 becomes -2147483648.
    case Code::PLGamble_DailyChance:
        // A 32-bit sum wraps as it always has, without the undefined behaviour of a signed overflow.
        _plGamble_DailyChance = static_cast<std::int32_t>(static_cast<std::uint32_t>(_plGamble_DailyChance) +
                                                          static_cast<std::uint32_t>(parameter.value));
        return true;
    // None shares the way out with numbers that match no case: both leave the switch and reach the
    // warning below.
    case Code::None:
        break;
    }
    engine::Log::Warning(engine::Format("{0}::{1}: Wrong paramter code. parmeter.code={2}", ClassName,
                                        "AccumulateParameter", ParameterCodeName(parameter.code)));
    return false;
}

// The order of the pair matters, since both halves have the same type: the reward comes first, its
// maximum second.
std::pair<std::int64_t, std::int64_t> CumulativeParameters::GetIdleReward(Managed::AreaCode areaCode) const {
    if (areaCode == Managed::AreaCode::FlowerShop)
        return {_fs_IdleReward, _fs_MaxIdleReward};
    engine::Log::Error(engine::Format("{0}::{1}: Wrong areaCode. areaCode={2}", ClassName, "GetIdleReward",
                                      Managed::CodeName(areaCode)));
    return {0, 0};
}

// The int is cast to a layout code, and each stand has its own sum. A stand that no owned row has
// improved also returns 0, but without an error line, so the value alone does not tell the two
// cases apart.
std::int64_t CumulativeParameters::GetFSSaleStand_TimeEfficiency(int layoutCode) const {
    switch (static_cast<FacilityLayout::Code>(layoutCode)) {
    case FacilityLayout::Code::FS_SaleStand1:
        return _fsSaleStand1_TimeEfficiency;
    case FacilityLayout::Code::FS_SaleStand2:
        return _fsSaleStand2_TimeEfficiency;
    case FacilityLayout::Code::FS_SaleStand3:
        return _fsSaleStand3_TimeEfficiency;
    case FacilityLayout::Code::FS_SaleStand4:
        return _fsSaleStand4_TimeEfficiency;
    case FacilityLayout::Code::FS_SaleStand5:
        return _fsSaleStand5_TimeEfficiency;
    case FacilityLayout::Code::FS_SaleStand6:
        return _fsSaleStand6_TimeEfficiency;
    default:
        break;
    }
    engine::Log::Error(engine::Format("{0}::{1}: Wrong layoutCode. layoutCode={2}", ClassName,
                                      "GetFSSaleStand_TimeEfficiency", layoutCode));
    return 0;
}

std::int64_t CumulativeParameters::GetInventoryTotalAmount() const {
    StorageContainer* storages = AppStorages();
    // Missing storages count as an empty inventory, so the two checks below still give an answer.
    if (storages == nullptr)
        return 0;
    // Added through the same helper that IsOverflowInventory uses for the increase, so both
    // additions follow one rule.
    return SaturatingAmount::Sum(storages->Consumables().GetTotalAmountWithoutItemPiece(),
                                 storages->AreaProduct().GetTotalAmount());
}

bool CumulativeParameters::IsFullInventory() const {
    // Reaching the capacity already counts as full: 50 of 50 gives true. While no capacity has
    // been added, an empty inventory is full too, since 0 >= 0.
    return GetInventoryTotalAmount() >= _faInventory_Capacity;
}

bool CumulativeParameters::IsOverflowInventory(std::int64_t increaseAmount) const {
    // The comparison is strict, so filling up exactly is allowed. With capacity 100 and 90 held,
    // an increase of 10 gives false and 11 gives true. At 100 held, IsFullInventory is true while
    // an increase of 0 is still no overflow.
    return _faInventory_Capacity < SaturatingAmount::Sum(GetInventoryTotalAmount(), increaseAmount);
}

void CumulativeParameters::OnCollectFacility(int facilityID) {
    // Unlike the sums made by Initialize, this addition happens during play, so listeners have to
    // hear of it.
    AccumulateFacilityParameter(facilityID, true);
}

void CumulativeParameters::OnCollectStaff(int staffID) {
    // The staff path mirrors the facility one: the new member's row is added on top of the present
    // sums, without recomputing them.
    AccumulateStaffParameter(staffID, true);
}
