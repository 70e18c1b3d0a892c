/*
 * Answers lookups of consumable rows by category, by code and by id over rows stored in category
 * groups. A code is first mapped to its category, that category's list is fetched, and the list is
 * then narrowed by code and, if asked, by id. Lookups by id alone skip the mapping and search
 * across the groups. The validation runs on one flattened list of all groups.
 */
#include "game/tables/ConsumablesTable.h"

#include "game/tables/GroupedRows.h"
#include "game/tables/TableValidation.h"

bool ConsumablesTable::LoadTable() {
    return LoadContentTable(*this);
}

bool ConsumablesTable::Initialize() {
    // Flattening first lets the check see an id that occurs in two different categories, which a
    // check per group would miss.
    return TableValidation::IsValidIdList<ConsumablesTableUnit>(TypeName(), MakeList(), TableValidation::Form::Colon);
}

std::vector<ConsumablesTable::Row> ConsumablesTable::MakeList() const {
    return GroupedRows::Flatten(categoryList);
}

ConsumablesTable::Category ConsumablesTable::GetCategory(Managed::ConsumablesCode consumablesCode) {
    const auto value = static_cast<std::int32_t>(consumablesCode);
    // The categories up to ItemPiece have the same numbers as these codes, so a cast is enough:
    // code 4 becomes FishingStone. Renumbering either enum breaks this.
    if (value >= 0 && value <= 5)
        return static_cast<Category>(value);
    // These codes share one category whose own number is 99, so they can't be cast: 103 gives Etc,
    // while 6 or 108 falls through to None.
    if (value >= 101 && value <= 107)
        return Category::Etc;
    return Category::None;
}

const ConsumablesTable::CategoryData* ConsumablesTable::GetCategoryData(Category category) const {
    return GroupedRows::FindGroup(categoryList, &CategoryData::category, category);
}

const ConsumablesTable::CategoryData*
ConsumablesTable::GetCategoryData(Managed::ConsumablesCode consumablesCode) const {
    return GetCategoryData(GetCategory(consumablesCode));
}

const std::vector<ConsumablesTable::Row>* ConsumablesTable::GetList(Category category) const {
    return GroupedRows::FindList(categoryList, &CategoryData::category, category);
}

std::optional<std::vector<ConsumablesTable::Row>>
ConsumablesTable::GetList(Managed::ConsumablesCode consumablesCode) const {
    const std::vector<Row>* categoryRows = GetList(GetCategory(consumablesCode));
    // An absent category gives nullopt, whereas a category that is present but has no row of this
    // code gives an empty list.
    if (!categoryRows)
        return std::nullopt;
    std::vector<Row> rows;
    for (const auto& row : *categoryRows)
        if (row && row->consumablesCode == consumablesCode)
            rows.push_back(row);
    return rows;
}

ConsumablesTable::Row ConsumablesTable::GetUnit(Managed::ConsumablesCode consumablesCode, int id) const {
    const std::optional<std::vector<Row>> rows = GetList(consumablesCode);
    // The id is searched only among rows of the given code, so an id that exists under another
    // code gives null. Each call builds a temporary list; the id-only overload does not.
    return rows ? GroupedRows::FindById(*rows, id) : nullptr;
}

ConsumablesTable::Row ConsumablesTable::GetUnit(int id) const {
    return GroupedRows::FindByIdInGroups(categoryList, id);
}

std::shared_ptr<ItemPieceTableUnit> ConsumablesTable::GetItemPieceUnit(Managed::Code pieceCode, int pieceID) const {
    const std::vector<Row>* pieces = GetList(Category::ItemPiece);
    if (!pieces)
        return nullptr;
    for (const auto& row : *pieces) {
        // A row of another class in the piece category has no end product to match.
        auto piece = std::dynamic_pointer_cast<ItemPieceTableUnit>(row);
        // Both parts must match, because the id is compared only together with the code of the end
        // product.
        if (piece && piece->endProduct.code == pieceCode && piece->endProduct.id == pieceID)
            return piece;
    }
    return nullptr;
}

Managed::ConsumablesCode ConsumablesTable::GetConsumablesCode(int id) const {
    const Row row = GetUnit(id);
    return row ? row->consumablesCode : Managed::ConsumablesCode::None;
}
