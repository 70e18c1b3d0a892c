#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/DeliveryOrderTableUnit.h"
#include "game/tables/RowTypes.h"
#include "vantor/Domain/DeliveryOrder.h"
#include "vantor/Framework/BaseTable.h"

#include <memory>
#include <vector>

// The delivery orders by category.
class DeliveryOrderTable : public Vantor::Framework::BaseTable {
public:
    using Row = std::shared_ptr<DeliveryOrderTableUnit>;

    struct CategoryData {
        DeliveryOrder::Category category = DeliveryOrder::Category::None;
        std::vector<Row> list;

        CategoryData() = default;
        explicit CategoryData(DeliveryOrder::Category category) : category(category) {}

        ENGINE_RECORD(CategoryData, category, list)
    };

    std::vector<CategoryData> categoryDataList;

    bool LoadTable() override;
    // Rebuilds the list of all orders; ids above 0 and unique over all categories.
    bool Initialize() override;
    // Every category's orders appended in category order.
    std::vector<Row> MakeList() const;

    const CategoryData* GetCategoryData(DeliveryOrder::Category category) const;
    std::vector<DeliveryOrder::Category> GetCategoryList() const;
    // Null when the category is absent.
    const std::vector<Row>* GetList(DeliveryOrder::Category category) const;
    // All orders, as the last Initialize gathered them.
    const std::vector<Row>& GetList() const { return _list; }
    Row GetUnit(DeliveryOrder::Category category, int id) const;

    ENGINE_RECORD(DeliveryOrderTable, categoryDataList)

private:
    std::vector<Row> _list;
};
