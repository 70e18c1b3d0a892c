#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/ConsumablesTableUnit.h"
#include "game/tables/ItemFragmentTableUnit.h"
#include "game/tables/RowTypes.h"
#include "vantor/Framework/BaseTable.h"
#include "vantor/Managed/Code.h"
#include "vantor/Managed/ConsumablesCode.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The consumable items of the inventory, grouped by category. Ids are unique over all categories.
class ConsumablesTable : public Vantor::Framework::BaseTable {
public:
    using Row = std::shared_ptr<ConsumablesTableUnit>;

    enum class Category : std::int32_t {
        None = 0,
        Bouquet = 1,
        FishingLine = 2,
        FishingBait = 3,
        FishingStone = 4,
        ItemPiece = 5,
        Etc = 99,
    };

    struct CategoryData {
        Category category = Category::None;
        std::vector<Row> list;

        CategoryData() = default;
        explicit CategoryData(Category category) : category(category) {}

        ENGINE_RECORD(CategoryData, category, list)
    };

    std::vector<CategoryData> categoryList;

    bool LoadTable() override;
    // Every slot of every category holds a row whose id is above 0 and unique over all categories.
    bool Initialize() override;

    // Every category's rows appended in category order.
    std::vector<Row> MakeList() const;

    // The category a code's rows are kept in: codes 0 to 5 their own category, 101 to 107 Etc, anything else None.
    static Category GetCategory(Managed::ConsumablesCode consumablesCode);

    // The first group of that category, or null.
    const CategoryData* GetCategoryData(Category category) const;
    const CategoryData* GetCategoryData(Managed::ConsumablesCode consumablesCode) const;
    // The category's own list; null when the category is absent.
    const std::vector<Row>* GetList(Category category) const;
    // A new list of the rows of that code from the code's category, in list order; none when the category is absent.
    std::optional<std::vector<Row>> GetList(Managed::ConsumablesCode consumablesCode) const;
    Row GetUnit(Managed::ConsumablesCode consumablesCode, int id) const;
    // Searches the categories in order.
    Row GetUnit(int id) const;
    // The piece whose end product is that thing; null when none or when there is no piece category.
    std::shared_ptr<ItemPieceTableUnit> GetItemPieceUnit(Managed::Code pieceCode, int pieceID) const;
    // None when no row has that id.
    Managed::ConsumablesCode GetConsumablesCode(int id) const;

    ENGINE_RECORD(ConsumablesTable, categoryList)
};
