#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/AreaProductTableUnit.h"
#include "game/tables/RowTypes.h"
#include "vantor/Framework/BaseTable.h"
#include "vantor/Managed/AreaCode.h"

#include <memory>
#include <vector>

// What every area produces and sells, grouped by area. Ids are unique over all areas.
class AreaProductTable : public Vantor::Framework::BaseTable {
public:
    using Row = std::shared_ptr<AreaProductTableUnit>;

    struct AreaData {
        Managed::AreaCode areaCode = Managed::AreaCode::None;
        std::vector<Row> list;

        AreaData() = default;
        explicit AreaData(Managed::AreaCode areaCode) : areaCode(areaCode) {}

        ENGINE_RECORD(AreaData, areaCode, list)
    };

    std::vector<AreaData> areaDataList;

    bool LoadTable() override;
    // Rebuilds the list of all products; ids above 0 and unique over all areas.
    bool Initialize() override;
    // Every area's products appended in area order.
    std::vector<Row> MakeList() const;

    // The first group of that area, or null.
    const AreaData* GetAreaData(Managed::AreaCode areaCode) const;
    // The area of every group, in group order.
    std::vector<Managed::AreaCode> GetAreaCodeList() const;
    // All products, as the last Initialize gathered them.
    const std::vector<Row>& GetList() const { return _list; }
    // The area's own list; null when the area has no group.
    const std::vector<Row>* GetList(Managed::AreaCode areaCode) const;
    // Null when the area has no group or its list has no row with that id.
    Row GetUnit(Managed::AreaCode areaCode, int id) const;
    // Searches the list the last Initialize gathered, areas in group order.
    Row GetUnit(int id) const;

    ENGINE_RECORD(AreaProductTable, areaDataList)

private:
    std::vector<Row> _list;
};
