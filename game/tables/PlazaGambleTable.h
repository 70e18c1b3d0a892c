/*
 * Declares a table whose groups each pair one betting item with a list of prize rows. The look-ups
 * hand out pointers into categoryDataList instead of copies, so a change to that vector can leave
 * them dangling.
 */
#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/PlazaGambleTableCodes.h"
#include "game/tables/PlazaGambleTableUnit.h"
#include "game/tables/RowTypes.h"
#include "vantor/Framework/BaseTable.h"
#include "vantor/Managed/Item.h"

#include <memory>
#include <vector>

// The plaza gamble's prizes by category, with the stake of one draw.
class PlazaGambleTable : public Vantor::Framework::BaseTable {
public:
    using Row = std::shared_ptr<PlazaGambleTableUnit>;

    struct CategoryData {
        PlazaGamble::Category category = PlazaGamble::Category::None;
        Managed::Item bettingItem;
        // A slot may be null, so test a row before reading its item or weight.
        std::vector<Row> list;

        CategoryData() = default;
        explicit CategoryData(PlazaGamble::Category category) : category(category) {}

        ENGINE_RECORD(CategoryData, category, bettingItem, list)
    };

    std::vector<CategoryData> categoryDataList;

    bool LoadTable() override;

    // The first group of that category, or null when there is none.
    const CategoryData* GetCategoryData(PlazaGamble::Category category) const;
    // Null when the category is absent.
    const std::vector<Row>* GetList(PlazaGamble::Category category) const;

    ENGINE_RECORD(PlazaGambleTable, categoryDataList)
};
