/*
 * Serves the store catalogue in two ways: directly from the category groups, and through maps from
 * store id and product id to run-time items. The maps are filled by Initialize, so the item
 * look-ups find nothing before it has succeeded, while the category look-ups need only the loaded
 * rows. A product id leads to a store id first and from there to the item.
 */
#include "game/tables/StoreTable.h"

#include "game/tables/GroupedRows.h"
#include "game/tables/TableValidation.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"

#include <set>

bool StoreTable::LoadTable() {
    return LoadContentTable(*this);
}

bool StoreTable::Initialize() {
    const std::vector<std::shared_ptr<StoreTableItemUnit>> list = MakeList();
    // Checked before the maps are touched, so a failed validation leaves the earlier look-ups as
    // they were. The loop below also relies on it when it uses rows without a null test.
    if (!IsValidList(list))
        return false;

    _dicItem.clear();
    _dicPID.clear();
    for (const auto& row : list) {
        // Each rebuild makes new items with an empty season cache. Anyone still holding an item
        // from before keeps the old object, not the one now in the map.
        _dicItem.insert_or_assign(row->id, std::make_shared<StoreItem>(row));
        if (row->paymentMethod != Store::PaymentMethod::InApp)
            continue;
        for (const std::string* pid : {&row->productIDs.google, &row->productIDs.oneStore, &row->productIDs.appStore})
            if (!pid->empty())
                _dicPID.insert_or_assign(*pid, row->id);
    }
    return true;
}

bool StoreTable::IsValidList(const std::vector<std::shared_ptr<StoreTableItemUnit>>& list) const {
    const std::string table = TypeName();
    // Product ids are one set over every store, row and payment method: no text may sell two things.
    std::set<std::string> seenPIDs;
    // An empty id means the row has none for that store and may repeat freely. Otherwise the
    // insertion itself is the test: a row with "gem_1" as both its google and appStore id fails on
    // the second, because all three share one set.
    const auto isNewPID = [&](const std::string& pid, std::size_t index, const char* format) {
        if (pid.empty())
            return true;
        if (!seenPIDs.insert(pid).second) {
            engine::Log::Error(engine::Format(format, table, "Initialize", index, pid));
            return false;
        }
        return true;
    };
    return TableValidation::IsValidIdList<StoreTableItemUnit>(
        table, list, TableValidation::Form::Colon, [&](const StoreTableItemUnit& row, std::size_t index) {
            // The stores are tried in this order and stop at the first duplicate, so one row logs
            // at most one of these lines.
            return isNewPID(row.productIDs.google, index, "{0}::{1}: 중복 pid 발견. idx={2}, googlePID={3}") &&
                   isNewPID(row.productIDs.oneStore, index, "{0}::{1}: 중복 pid 발견. idx={2}, oneStorePID={3}") &&
                   isNewPID(row.productIDs.appStore, index, "{0}::{1}: 중복 pid 발견. idx={2}, appStorePID={3}");
        });
}

const StoreTable::CategoryData* StoreTable::GetCategoryData(Store::Category category) const {
    return GroupedRows::FindGroup(categoryDataList, &CategoryData::category, category);
}

std::vector<Store::Category> StoreTable::GetCategoryList() const {
    return GroupedRows::GroupKeys(categoryDataList, &CategoryData::category);
}

// The pointer leads into the table's own group, so it must not be kept across a change to
// categoryDataList.
const std::vector<std::shared_ptr<StoreTableItemUnit>>* StoreTable::GetList(Store::Category category) const {
    return GroupedRows::FindList(categoryDataList, &CategoryData::category, category);
}

// Returns the raw row and does not use the maps; GetItemWithID is the way to the run-time item.
std::shared_ptr<StoreTableItemUnit> StoreTable::GetUnit(Store::Category category, int id) const {
    const auto* list = GetList(category);
    return list ? GroupedRows::FindById(*list, id) : nullptr;
}

std::shared_ptr<StoreItem> StoreTable::GetItemWithID(int id) const {
    const auto it = _dicItem.find(id);
    if (it == _dicItem.end()) {
        engine::Log::Error(engine::Format("{0} - Can't find table data. id: {1}", TypeName(), id));
        return nullptr;
    }
    return it->second;
}

std::shared_ptr<StoreItem> StoreTable::GetItemWithProductID(const std::string& pid) const {
    const auto it = _dicPID.find(pid);
    if (it == _dicPID.end()) {
        engine::Log::Error(engine::Format("{0} - Can't find table data. pid: {1}", TypeName(), pid));
        return nullptr;
    }
    // Both maps are filled in the same pass, so an id found here has its item as well.
    return GetItemWithID(it->second);
}

std::vector<int> StoreTable::GetItemIDsWithCategory(Store::Category category) const {
    std::vector<int> ids;
    const auto* list = GetList(category);
    if (!list)
        return ids;
    // A row can sit in one group and name another category; such a row is left out here, though
    // GetList still returns it.
    for (const auto& row : *list)
        if (row && row->category == category)
            ids.push_back(row->id);
    return ids;
}

int StoreTable::GetItemIDWithStoreLayout(Store::Layout layout) const {
    for (Store::Category category : GetCategoryList()) {
        const auto* list = GetList(category);
        if (!list)
            continue;
        for (const auto& row : *list)
            if (row && row->layout == layout)
                return row->id;
    }
    // Usable as "none" because validation accepts only ids above 0.
    return 0;
}

std::pair<bool, std::string> StoreTable::GetLabelSprite(Store::LabelKind kind) const {
    const auto value = static_cast<std::int32_t>(kind);
    // The range is tested on the signed value before one is subtracted, so a kind below New cannot
    // wrap round to a huge position. A kind in range with the value 3 reads entry 2.
    if (value < static_cast<std::int32_t>(Store::LabelKind::New) ||
        value > static_cast<std::int32_t>(Store::LabelKind::Label_5))
        return {false, {}};
    const auto position = static_cast<std::size_t>(value - 1);
    if (position >= labelSprites.size())
        return {false, {}};
    return {true, labelSprites[position]};
}

// The entry is chosen by position alone and its own layout field is not consulted, so reordering
// layoutDatas changes which icon a layout gets.
std::string StoreTable::GetLayoutIconSprite(Store::Layout layout) const {
    const std::size_t position = LayoutIconPosition(layout);
    return position < layoutDatas.size() ? layoutDatas[position].Icon : std::string();
}

// The numbers are indexes into authored data and must change together with it. They run from 0 to
// 13, matching kLayoutDataCount.
std::size_t StoreTable::LayoutIconPosition(Store::Layout layout) {
    switch (layout) {
    case Store::Layout::Currency01:
        return 0;
    case Store::Layout::Currency02:
        return 1;
    case Store::Layout::Currency03:
        return 2;
    case Store::Layout::Currency04:
        return 3;
    case Store::Layout::SkipAds:
        return 4;
    case Store::Layout::NicknameChange:
        return 5;
    case Store::Layout::Consumables:
        return 6;
    case Store::Layout::FishingLine:
        return 7;
    case Store::Layout::FishingBait:
        return 8;
    case Store::Layout::FishingStone:
        return 9;
    case Store::Layout::PlazaGambleTicket:
        return 10;
    case Store::Layout::RandomBox_B:
        return 12;
    case Store::Layout::RandomBox_C:
        return 13;
    default:
        // Position 11 is shared by every layout not listed above, so an unknown layout gets that
        // icon and not an error. This is why the cases jump from 10 to 12.
        return 11;
    }
}

// Builds a new vector on each call; Initialize takes it once and uses it for both the check and
// the maps.
std::vector<std::shared_ptr<StoreTableItemUnit>> StoreTable::MakeList() const {
    return GroupedRows::Flatten(categoryDataList);
}
