#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/PassTableUnit.h"
#include "game/tables/RowTypes.h"
#include "vantor/Framework/BaseTable.h"

#include <cstdint>
#include <memory>
#include <vector>

// The steps of the experience passes, one list per pass, each in rising experience.
class PassTable : public Vantor::Framework::BaseTable {
public:
    struct CategoryData {
        Pass::Category category = Pass::Category::None;
        std::vector<std::shared_ptr<PassTableUnit>> list;

        CategoryData() = default;
        explicit CategoryData(Pass::Category category) : category(category) {}

        ENGINE_RECORD(CategoryData, category, list)
    };

    bool LoadTable() override;
    // Each pass on its own: no step value repeats within one pass. The same value may stand in both passes.
    bool Initialize() override;

    // The first group of that category, or null.
    const CategoryData* GetCategoryData(Pass::Category category) const;
    // The pass's steps, or null when the table has no such pass.
    const std::vector<std::shared_ptr<PassTableUnit>>* GetList(Pass::Category category) const;
    // The first step of the pass reached at exactly that value, or null.
    std::shared_ptr<PassTableUnit> GetUnit(Pass::Category category, std::int64_t value) const;
    // The step at that position of the pass, or null.
    std::shared_ptr<PassTableUnit> GetUnitWithIndex(Pass::Category category, int index) const;
    // The pass's step count; 0 when the table has no such pass.
    int GetUnitCount(Pass::Category category) const;
    // The first pass, in list order, with a step at that value; None when there is none.
    Pass::Category GetUnitCategory(std::int64_t value) const;

    std::vector<CategoryData> categoryDataList;

    ENGINE_RECORD(PassTable, categoryDataList)
};
