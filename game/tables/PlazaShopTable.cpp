/*
 * Looks up the plaza shop's items and rules by category, and finds the display name of any managed
 * thing. The category look-ups go through GetCategoryData or GetList and return pointers into
 * categoryDataList, with null for an absent category. Initialize checks the ids over the list that
 * MakeList joins together. GetProductLocalName does not use the shop's own rows: it reads the
 * other tables through the container it is given.
 */
#include "game/tables/PlazaShopTable.h"

#include "game/tables/GroupedRows.h"
#include "game/tables/TableContainer.h"
#include "game/tables/TableValidation.h"

#include <string>

bool PlazaShopTable::LoadTable() {
    return LoadContentTable(*this);
}

bool PlazaShopTable::Initialize() {
    // The last argument says which ids count as empty: only 0, so -5 passes. Checking the joined
    // list finds an id that stands in two different categories, which a check of each group alone
    // would miss.
    return TableValidation::IsValidIdList<PlazaShopTableItemUnit>(
        TypeName(), MakeList(), TableValidation::Form::Parenthesised, [](const int& id) { return id == 0; });
}

std::vector<PlazaShopTable::Row> PlazaShopTable::MakeList() const {
    return GroupedRows::Flatten(categoryDataList);
}

const PlazaShopTable::CategoryData* PlazaShopTable::GetCategoryData(PlazaShop::Category category) const {
    return GroupedRows::FindGroup(categoryDataList, &CategoryData::category, category);
}

std::vector<PlazaShop::Category> PlazaShopTable::GetCategoryList() const {
    return GroupedRows::GroupKeys(categoryDataList, &CategoryData::category);
}

const std::vector<PlazaShopTable::Row>* PlazaShopTable::GetList(PlazaShop::Category category) const {
    return GroupedRows::FindList(categoryDataList, &CategoryData::category, category);
}

const std::vector<PlazaShopTable::PriceRuleData>* PlazaShopTable::GetPriceRules(PlazaShop::Category category) const {
    const CategoryData* data = GetCategoryData(category);
    // Null means that the category is absent; a category without rules gives a pointer to an empty
    // vector.
    return data ? &data->priceRules : nullptr;
}

const PlazaShopTable::RefreshRuleData* PlazaShopTable::GetRefreshRule(PlazaShop::Category category) const {
    const CategoryData* data = GetCategoryData(category);
    // A group whose rule was not set still gives a rule, with both of its limits at 0.
    return data ? &data->refreshRule : nullptr;
}

PlazaShopTable::Row PlazaShopTable::GetUnit(PlazaShop::Category category, int id) const {
    const std::vector<Row>* rows = GetList(category);
    // Only the given category is searched, so an id that belongs to another category gives null.
    return rows ? GroupedRows::FindById(*rows, id) : nullptr;
}

namespace {

// A row's name, or the empty text when no row was found.
template <class RowPointer> std::string LocalNameOf(const RowPointer& row) {
    // A template because each table has its own row class; a row needs only a null test and a
    // localName.
    return row ? row->localName.GetLocalizedString() : std::string();
}

} // namespace

std::string PlazaShopTable::GetProductLocalName(const TableContainer& tables, Managed::Code code, int id) const {
    switch (code) {
    case Managed::Code::Exp:
        // Experience is a single row, not a list, so there is nothing to look up by id.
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
    // None is named instead of using a default, so a compiler that warns about unhandled
    // enumerators can point out a newly added code.
    case Managed::Code::None:
        break;
    }
    return std::string();
}
