#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/DialogueTableUnit.h"
#include "game/tables/RowTypes.h"
#include "vantor/Domain/Dialogue.h"
#include "vantor/Framework/BaseTable.h"

#include <cstdint>
#include <memory>
#include <vector>

// The story dialogues grouped by category: the events that game moments trigger, and the visitors' and staff
// members' stories. Ids need only be unique within their category, since a story names its dialogue by id within
// its own kind.
class DialogueTable : public Vantor::Framework::BaseTable {
public:
    using Unit = std::shared_ptr<DialogueTableUnit>;

    struct CategoryData {
        Dialogue::Category category = Dialogue::Category::None;
        std::vector<Unit> list;

        CategoryData() = default;
        explicit CategoryData(Dialogue::Category category) : category(category) {}

        ENGINE_RECORD(CategoryData, category, list)
    };

    std::vector<CategoryData> categoryDataList;

    bool LoadTable() override;
    // Each category's list on its own, categories in order; the first failing category ends the validation.
    bool Initialize() override;

    // The first group of that category, or null.
    const CategoryData* GetCategoryData(Dialogue::Category category) const;
    // That category's dialogues; null when the category is absent.
    const std::vector<Unit>* GetList(Dialogue::Category category) const;
    // The first dialogue with that id, categories searched in list order; null when none.
    Unit GetUnit(std::int32_t id) const;
    // The first dialogue played at that moment, categories searched in list order; null when none.
    Unit GetUnit(Dialogue::Code code) const;

    ENGINE_RECORD(DialogueTable, categoryDataList)
};
