#include "game/tables/PlazaShopTable.h"

#include "game/tables/TableContainer.h"
#include "game/tables/TableValidation.h"

#include <string>

bool PlazaShopTable::Initialize() {
    return TableValidation::IsValidList<PlazaShopTableItemUnit, int>(
        TypeName(), MakeList(), TableValidation::Form::Parenthesised,
        [](const PlazaShopTableItemUnit& row) { return row.id; }, [](const int& id) { return id == 0; },
        [](const int& id) { return std::to_string(id); });
}

std::vector<PlazaShopTable::Row> PlazaShopTable::MakeList() const {
    std::vector<Row> all;
    for (const auto& data : categoryDataList)
        all.insert(all.end(), data.list.begin(), data.list.end());
    return all;
}

const PlazaShopTable::CategoryData* PlazaShopTable::GetCategoryData(PlazaShop::Category category) const {
    for (const auto& data : categoryDataList) {
        if (data.category == category)
            return &data;
    }
    return nullptr;
}

std::vector<PlazaShop::Category> PlazaShopTable::GetCategoryList() const {
    std::vector<PlazaShop::Category> categories;
    categories.reserve(categoryDataList.size());
    for (const auto& data : categoryDataList)
        categories.push_back(data.category);
    return categories;
}

const std::vector<PlazaShopTable::Row>* PlazaShopTable::GetList(PlazaShop::Category category) const {
    const CategoryData* data = GetCategoryData(category);
    return data ? &data->list : nullptr;
}

const std::vector<PlazaShopTable::PriceRuleData>* PlazaShopTable::GetPriceRules(PlazaShop::Category category) const {
    const CategoryData* data = GetCategoryData(category);
    return data ? &data->priceRules : nullptr;
}

const PlazaShopTable::RefreshRuleData* PlazaShopTable::GetRefreshRule(PlazaShop::Category category) const {
    const CategoryData* data = GetCategoryData(category);
    return data ? &data->refreshRule : nullptr;
}

PlazaShopTable::Row PlazaShopTable::GetUnit(PlazaShop::Category category, int id) const {
    const std::vector<Row>* rows = GetList(category);
    if (!rows)
        return nullptr;
    for (const auto& row : *rows) {
        if (row && row->id == id)
            return row;
    }
    return nullptr;
}

namespace {

// A row's name, or the empty text when no row was found.
template <class RowPointer> std::string LocalNameOf(const RowPointer& row) {
    return row ? row->localName.GetLocalizedString() : std::string();
}

} // namespace

std::string PlazaShopTable::GetProductLocalName(const TableContainer& tables, Managed::Code code, int id) const {
    switch (code) {
    case Managed::Code::Exp:
        return tables.ExpTableUnit().localName.GetLocalizedString();
    case Managed::Code::Currency:
        return LocalNameOf(tables.Currency().GetUnit(id));
    case Managed::Code::Area:
        return LocalNameOf(tables.Area().GetUnit(id));
    case Managed::Code::AreaProduct:
        return LocalNameOf(tables.AreaProduct().GetUnit(id));
    case Managed::Code::Facility:
        return LocalNameOf(tables.Facility().GetUnit(id));
    case Managed::Code::Staff:
        return LocalNameOf(tables.Staff().GetUnit(id));
    case Managed::Code::StaffDress:
        return LocalNameOf(tables.StaffDress().GetUnit(id));
    case Managed::Code::StaffStory:
        return LocalNameOf(tables.StaffStory().GetUnit(id));
    case Managed::Code::Visitor:
        return LocalNameOf(tables.Visitor().GetUnit(id));
    case Managed::Code::VisitorStory:
        return LocalNameOf(tables.VisitorStory().GetUnit(id));
    case Managed::Code::Animal:
        return LocalNameOf(tables.Animal().GetUnit(id));
    case Managed::Code::Consumables:
        return LocalNameOf(tables.Consumables().GetUnit(id));
    case Managed::Code::None:
        break;
    }
    return std::string();
}
