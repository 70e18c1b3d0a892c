/*
 * Keeps two lists in one record: the ids of owned facilities and one entry per layout slot saying
 * what stands there and how it is doing. Reads go through the const lookup GetLayout, while most
 * changes to a slot go through its writable twin FindLayout and then mark the record dirty. Owning
 * comes before placing, because SetFacility refuses an id that is not in the owned list. Creating,
 * removing or refilling a slot raises OnUpdateFacilityLayout; position, mirroring, growth,
 * harvester and food bowl changes raise no event here, so callers must refresh whatever shows
 * them.
 */
#include "game/data/storages/FacilityStorage.h"

#include "engine/core/ObjectRegistry.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "game/tables/GrowableFacilityTableUnit.h"
#include "game/tables/TableContainer.h"
#include "game/tables/defines/FacilityLayoutCodeName.h"
#include "vantor/Time/TimeManager.h"

#include <algorithm>

FacilityStorage::FacilityStorage() : FacilityStorage(std::string(StorageKey), std::string(ClassName)) {}

FacilityStorage::FacilityStorage(std::string key, std::string typeName)
    : RecordStorage<StorageData>(std::move(key), std::move(typeName)) {}

// A container found by the search is not remembered, so without SetTables each call searches
// again. The result can be null and has to be checked.
const TableContainer* FacilityStorage::Tables() const {
    if (_tables)
        return _tables;
    return engine::FindObjectOfType<TableContainer>();
}

void FacilityStorage::LogMissingSlot(const char* operation, FacilityLayout::Code layoutCode) const {
    engine::Log::Error(engine::Format("{0}::{1}: 해당 설비 없음. layoutCode({2})", TypeName(), operation,
                                      FacilityLayout::CodeName(layoutCode)));
}

const FacilityStorage::LayoutData* FacilityStorage::GetLayout(FacilityLayout::Code code) const {
    for (const LayoutData& layout : Data().layouts)
        if (layout.code == code)
            return &layout;
    return nullptr;
}

// The pointer leads into the layouts vector, so adding or removing a slot can invalidate it. Use
// it at once and do not keep it across TryAddLayout or RemoveLayout.
FacilityStorage::LayoutData* FacilityStorage::FindLayout(FacilityLayout::Code code) {
    for (LayoutData& layout : Record().layouts)
        if (layout.code == code)
            return &layout;
    return nullptr;
}

bool FacilityStorage::GetFacilityLayoutState(FacilityLayout::Code layoutCode) const {
    return GetLayout(layoutCode) != nullptr;
}

bool FacilityStorage::ExistFacility(int facilityID) const {
    const auto& ids = Data().facilityIDs;
    return std::find(ids.begin(), ids.end(), facilityID) != ids.end();
}

// Without a slot record even an owned facility reads as not owned; ask ExistFacility when only
// ownership matters. On an emptied slot, id 0 matches settedID and the second value is true.
std::pair<bool, bool> FacilityStorage::GetFacilityState(FacilityLayout::Code layoutCode, int facilityID) const {
    const LayoutData* layout = GetLayout(layoutCode);
    if (!layout)
        return {false, false};
    return {ExistFacility(facilityID), layout->settedID == facilityID};
}

bool FacilityStorage::CollectFacility(FacilityLayout::Code layoutCode, int facilityID, Managed::CollectHow how) {
    if (ExistFacility(facilityID)) {
        engine::Log::Warning(engine::Format("{0}::{1}: 이미 존재하는 아이템입니다. code({2}), id({3})", TypeName(),
                                            "CollectFacility", FacilityLayout::CodeName(layoutCode), facilityID));
        return false;
    }
    // The id must be in the owned list before placing, or SetFacility would reject it when the
    // slot already has a record.
    Mutable().facilityIDs.push_back(facilityID);
    // A first facility creates the slot record; a later one for the same slot takes the existing
    // record over. Both paths raise OnUpdateFacilityLayout, so its listeners run before those of
    // OnCollectFacility.
    if (!TryAddLayout(layoutCode, facilityID))
        SetFacility(layoutCode, facilityID);
    OnCollectFacility.Invoke(facilityID, how);
    return true;
}

bool FacilityStorage::TryAddLayout(FacilityLayout::Code layoutCode, int facilityID) {
    if (GetLayout(layoutCode))
        return false;
    Mutable().layouts.emplace_back(layoutCode, facilityID, engine::Vector2{}, false);
    OnUpdateFacilityLayout.Invoke(layoutCode);
    return true;
}

bool FacilityStorage::SetFacility(FacilityLayout::Code layoutCode, int facilityID) {
    // Id 0 skips the ownership check because it means "nothing placed" and is not a facility.
    if (facilityID != 0 && !ExistFacility(facilityID)) {
        engine::Log::Warning(engine::Format("{0}::{1}: 설비 세팅 실패. layoutCode({2}), id({3})", TypeName(),
                                            "SetFacility", FacilityLayout::CodeName(layoutCode), facilityID));
        return false;
    }
    LayoutData* layout = FindLayout(layoutCode);
    if (!layout)
        return false;
    layout->settedID = facilityID;
    // Only the position goes back to (0, 0); mirroring and the running states stay in the record.
    // The nested call changes no list size, so the layout pointer stays valid.
    if (facilityID == 0)
        SetLayoutPosition(layoutCode, engine::Vector2{});
    SetDirty();
    OnUpdateFacilityLayout.Invoke(layoutCode);
    return true;
}

// Drops the whole record, including its position, mirroring and running states, but leaves
// facilityIDs alone: the facility is still owned, and a later TryAddLayout starts the slot afresh.
bool FacilityStorage::RemoveLayout(FacilityLayout::Code layoutCode, Managed::ConsumeWhere /*where*/) {
    auto& layouts = Record().layouts;
    auto it = std::find_if(layouts.begin(), layouts.end(),
                           [layoutCode](const LayoutData& layout) { return layout.code == layoutCode; });
    if (it == layouts.end())
        return false;
    layouts.erase(it);
    SetDirty();
    OnUpdateFacilityLayout.Invoke(layoutCode);
    return true;
}

void FacilityStorage::SetLayoutPosition(FacilityLayout::Code code, engine::Vector2 position) {
    LayoutData* layout = FindLayout(code);
    if (!layout)
        return;
    layout->position = position;
    SetDirty();
}

bool FacilityStorage::SetLayoutFlip(FacilityLayout::Code layoutCode) {
    LayoutData* layout = FindLayout(layoutCode);
    if (!layout)
        return false;
    layout->flip = !layout->flip;
    SetDirty();
    return layout->flip;
}

const FacilityStorage::Growth* FacilityStorage::GetGrowthData(FacilityLayout::Code layoutCode) const {
    const LayoutData* layout = GetLayout(layoutCode);
    return layout ? &layout->growth : nullptr;
}

const FacilityStorage::Growth* FacilityStorage::SupplyGrowthItems(FacilityLayout::Code layoutCode) {
    constexpr const char* operation = "SupplyGrowthItems";
    LayoutData* layout = FindLayout(layoutCode);
    if (!layout) {
        LogMissingSlot(operation, layoutCode);
        return nullptr;
    }

    // Everything is checked before anything is written, so a supply to a slot the plant does not stand in (an
    // emptied slot, another kind of facility, a step the row no longer has) leaves the slot as it was.
    const TableContainer* tables = Tables();
    if (!tables) {
        engine::Log::Error(engine::Format("{0}::{1}: the facility table is not available. layoutCode({2})", TypeName(),
                                          operation, FacilityLayout::CodeName(layoutCode)));
        return nullptr;
    }
    // An empty slot, an id without a table row and a row of another type all end as a null
    // growable, since dynamic_cast passes null through. The unit variable must outlive growable,
    // which is only a raw pointer taken from it.
    const auto unit = layout->IsEmpty() ? nullptr : tables->Facility().GetUnit(layout->settedID);
    const auto* growable = dynamic_cast<const GrowableFacilityTableUnit*>(unit.get());
    if (!growable || growable->kind != Facility::Kind::Growable) {
        engine::Log::Error(engine::Format("{0}::{1}: no growable facility stands in the slot. layoutCode({2}), id({3})",
                                          TypeName(), operation, FacilityLayout::CodeName(layoutCode),
                                          layout->settedID));
        return nullptr;
    }
    const Facility::GrowthStep* step = growable->GetGrowthStep(layout->growth.growthStep);
    if (!step)
        return nullptr;

    Growth& growth = layout->growth;
    ++growth.supplyCount;
    growth.supplyTimeStamp = Vantor::TimeUtility::TimeManager::CurrentTimeStamp_Sec();
    // With numSupplies 3, the first two supplies leave supplyCount at 1 and 2; the third reaches
    // 3, so growthStep rises by one and the count restarts at 0. A single supply never advances
    // more than one step.
    if (growth.supplyCount >= step->numSupplies) {
        ++growth.growthStep;
        growth.supplyCount = 0;
    }
    SetDirty();
    // Points into the stored slot, so the caller sees the state after any step change, and only
    // until the slot list changes.
    return &growth;
}

const FacilityStorage::Harvester* FacilityStorage::GetHarvesterData(FacilityLayout::Code layoutCode) const {
    const LayoutData* layout = GetLayout(layoutCode);
    return layout ? &layout->harvester : nullptr;
}

bool FacilityStorage::SetHarvesterData(FacilityLayout::Code layoutCode, int productID, int step, int remainingTime) {
    LayoutData* layout = FindLayout(layoutCode);
    if (!layout)
        return false;
    layout->harvester.Set(productID, step, remainingTime);
    SetDirty();
    return true;
}

const FacilityStorage::FoodBowl* FacilityStorage::GetFoodBowlData(FacilityLayout::Code layoutCode) const {
    const LayoutData* layout = GetLayout(layoutCode);
    return layout ? &layout->foodBowl : nullptr;
}

void FacilityStorage::SetFoodBowlData(FacilityLayout::Code layoutCode, int animalID, int remainingTime) {
    LayoutData* layout = FindLayout(layoutCode);
    if (!layout) {
        LogMissingSlot("SetFoodBowlData", layoutCode);
        return;
    }
    layout->foodBowl.animalID = animalID;
    layout->foodBowl.remainingTime = remainingTime;
    SetDirty();
}
