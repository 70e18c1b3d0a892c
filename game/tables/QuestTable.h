#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/QuestTableUnit.h"
#include "game/tables/RowTypes.h"
#include "vantor/Framework/BaseTable.h"
#include "vantor/Managed/Item.h"

#include <memory>
#include <vector>

// The quests of the four lists (tutorial, repeat, daily, achievement) and the bonus for clearing every daily quest
// of a day.
class QuestTable : public Vantor::Framework::BaseTable {
public:
    struct CategoryData {
        Quest::Category category = Quest::Category::None;
        std::vector<std::shared_ptr<QuestTableUnit>> list;

        CategoryData() = default;
        explicit CategoryData(Quest::Category category) : category(category) {}

        ENGINE_RECORD(CategoryData, category, list)
    };

    bool LoadTable() override;
    // Quest ids are positive and unique over all categories.
    bool Initialize() override;

    // The first group of that category, or null.
    const CategoryData* GetCategoryData(Quest::Category category) const;
    std::vector<Quest::Category> GetCategoryList() const;
    // The category's quests, or null when the table has no such category.
    const std::vector<std::shared_ptr<QuestTableUnit>>* GetList(Quest::Category category) const;
    // The first quest with that id in the category, or null.
    std::shared_ptr<QuestTableUnit> GetUnit(Quest::Category category, int id) const;

    // Every category's quests, the categories in order.
    std::vector<std::shared_ptr<QuestTableUnit>> MakeList() const;

    std::vector<CategoryData> categoryDataList;
    Managed::Item clearAllDailyQuestsReward;

    ENGINE_RECORD(QuestTable, categoryDataList, clearAllDailyQuestsReward)
};
