/*
 * Searches the prize groups from the front, so the first of two groups with the same category
 * wins; GetList builds on that search and passes its null on.
 */
#include "game/tables/PlazaGambleTable.h"

const PlazaGambleTable::CategoryData* PlazaGambleTable::GetCategoryData(PlazaGamble::Category category) const {
    for (const auto& data : categoryDataList) {
        if (data.category == category)
            return &data;
    }
    return nullptr;
}

const std::vector<PlazaGambleTable::Row>* PlazaGambleTable::GetList(PlazaGamble::Category category) const {
    const CategoryData* data = GetCategoryData(category);
    return data ? &data->list : nullptr;
}

bool PlazaGambleTable::LoadTable() {
    return LoadContentTable(*this);
}
