#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/ItemMakingTableCodes.h"
#include "game/tables/ItemMakingTableUnit.h"
#include "game/tables/RowTypes.h"
#include "vantor/Framework/BaseTable.h"

#include <memory>
#include <vector>

// The factory's recipes by category.
class ItemMakingTable : public Vantor::Framework::BaseTable {
public:
    using Row = std::shared_ptr<ItemMakingTableUnit>;

    struct CategoryData {
        ItemMaking::Category category = ItemMaking::Category::None;
        std::vector<Row> list;

        CategoryData() = default;
        explicit CategoryData(ItemMaking::Category category) : category(category) {}

        ENGINE_RECORD(CategoryData, category, list)
    };

    std::vector<CategoryData> categoryDataList;

    bool LoadTable() override;
    // Rebuilds the list of all recipes; ids above 0 and unique over all categories.
    bool Initialize() override;
    // Every category's recipes appended in category order.
    std::vector<Row> MakeList() const;

    // All recipes, as the last Initialize gathered them.
    const std::vector<Row>& GetList() const { return _list; }
    const CategoryData* GetCategoryData(ItemMaking::Category category) const;
    std::vector<ItemMaking::Category> GetCategoryList() const;
    // Null when the category is absent.
    const std::vector<Row>* GetList(ItemMaking::Category category) const;
    Row GetUnit(ItemMaking::Category category, int id) const;

    ENGINE_RECORD(ItemMakingTable, categoryDataList)

private:
    std::vector<Row> _list;
};
