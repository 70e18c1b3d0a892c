#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/FacilityTableUnit.h"
#include "game/tables/RowTypes.h"
#include "vantor/Framework/BaseTable.h"
#include "vantor/Managed/AreaCode.h"

#include <cstdint>
#include <memory>
#include <vector>

// Every facility of the game, grouped by area, and the advert-recall rule of buying a facility with coins.
class FacilityTable : public Vantor::Framework::BaseTable {
public:
    using Unit = std::shared_ptr<FacilityTableUnit>;

    // From `minimumExp` on, watching an advert makes up for a coin shortfall of up to `amount`.
    struct AdsRecall {
        std::int64_t minimumExp = 0;
        std::int64_t amount = 0;

        bool operator==(const AdsRecall&) const = default;
        ENGINE_RECORD(AdsRecall, minimumExp, amount)
    };

    struct AreaData {
        Managed::AreaCode areaCode = Managed::AreaCode::None;
        std::vector<Unit> list;

        AreaData() = default;
        explicit AreaData(Managed::AreaCode areaCode) : areaCode(areaCode) {}

        ENGINE_RECORD(AreaData, areaCode, list)
    };

    // Ascending by `minimumExp`.
    std::vector<AdsRecall> adsRecallList;
    std::vector<AreaData> areaDataList;

    bool LoadTable() override;
    // Every id > 0 and unique over all areas.
    bool Initialize() override;

    // The `amount` of the last entry whose `minimumExp` the experience reaches; 0 when it reaches none.
    std::int64_t GetAdsRecallAmount(std::int64_t exp) const;
    // The first group of that area, or null.
    const AreaData* GetAreaData(Managed::AreaCode areaCode) const;
    // The facility rows of all areas, opened or not.
    int GetTotalNumUnit() const;
    // That area's facilities; null when the area has no group.
    const std::vector<Unit>* GetList(Managed::AreaCode areaCode) const;
    // The first row with that id, areas searched in list order; null when none.
    Unit GetUnit(std::int32_t id) const;

    // Every area's rows appended in area order.
    std::vector<Unit> MakeList() const;
    bool IsValidTable(const std::vector<Unit>& list) const;

    ENGINE_RECORD(FacilityTable, adsRecallList, areaDataList)
};
