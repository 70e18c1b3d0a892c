#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/FacilityLayoutTableUnit.h"
#include "game/tables/defines/FacilityLayout.h"
#include "vantor/Framework/BaseTable.h"
#include "vantor/Managed/AreaCode.h"

#include <memory>
#include <vector>

class FacilityTable;

// The facility slots of every area, grouped by area.
class FacilityLayoutTable : public Vantor::Framework::BaseTable {
public:
    using Unit = std::shared_ptr<FacilityLayoutTableUnit>;

    struct AreaData {
        Managed::AreaCode areaCode = Managed::AreaCode::None;
        std::vector<Unit> list;

        AreaData() = default;
        explicit AreaData(Managed::AreaCode areaCode) : areaCode(areaCode) {}

        ENGINE_RECORD(AreaData, areaCode, list)
    };

    std::vector<AreaData> areaDataList;

    bool LoadTable() override;
    // Every layout code set and unique over all areas.
    bool Initialize() override;

    int NumberOfArea() const { return static_cast<int>(areaDataList.size()); }
    // The first group of that area, or null.
    const AreaData* GetAreaData(Managed::AreaCode areaCode) const;
    // The areas' codes in list order.
    std::vector<Managed::AreaCode> GetAreaCodeList() const;
    // That area's slots; null when the area has no group.
    const std::vector<Unit>* GetList(Managed::AreaCode areaCode) const;
    // The first slot with that code in that area; null when there is none or the area has no group.
    Unit GetUnit(Managed::AreaCode areaCode, FacilityLayout::Code layoutCode) const;

    // Fills every slot's `facilities` with the facility rows that name it, in facility-table order, replacing what
    // was there. Run after both tables are loaded; a reload of either needs it again.
    void LinkFacilities(const FacilityTable& facilityTable);

    // Every area's slots appended in area order.
    std::vector<Unit> MakeList() const;
    bool IsValidList(const std::vector<Unit>& list) const;

    ENGINE_RECORD(FacilityLayoutTable, areaDataList)
};
