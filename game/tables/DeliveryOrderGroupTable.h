#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/DeliveryOrderGroupTableUnit.h"
#include "game/tables/RowTypes.h"
#include "vantor/Domain/DeliveryOrder.h"
#include "vantor/Framework/BaseTable.h"

#include <cstdint>
#include <memory>
#include <vector>

// The delivery-order groups of each category, ascending by the experience from which they apply.
class DeliveryOrderGroupTable : public Vantor::Framework::BaseTable {
public:
    using Row = std::shared_ptr<DeliveryOrderGroupTableUnit>;

    struct CategoryData {
        DeliveryOrder::Category category = DeliveryOrder::Category::None;
        std::vector<Row> list;

        CategoryData() = default;
        explicit CategoryData(DeliveryOrder::Category category) : category(category) {}

        ENGINE_RECORD(CategoryData, category, list)
    };

    std::vector<CategoryData> categoryDataList;

    bool LoadTable() override;

    const CategoryData* GetCategoryData(DeliveryOrder::Category category) const;
    std::vector<DeliveryOrder::Category> GetCategoryList() const;
    // Null when the category is absent.
    const std::vector<Row>* GetList(DeliveryOrder::Category category) const;
    // The last group whose minExp the experience reaches, or the first group when it reaches none; null when the
    // category is absent or has no groups.
    Row GetUnit(DeliveryOrder::Category category, std::int64_t exp) const;

    ENGINE_RECORD(DeliveryOrderGroupTable, categoryDataList)
};
