/*
 * Turns the item tables and storages into the rows of the inventory grid. LoadData collects per
 * category every candidate from the tables, held or not; SetData then picks one category, reads
 * the amounts afresh, keeps what is above zero and reloads the list. During the reload the list
 * asks back through the delegate methods, which read only the filtered entries. LoadData has to
 * run before SetData, or there is no category to pick from.
 */
#include "game/ui/inventory/UIInventoryScrollerController.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/tables/TableContainer.h"
#include "game/ui/UIGridList.h"
#include "game/ui/inventory/UIInventoryScrollerRow.h"

#include <string>

using InventoryScrollerControllerCategory = UIInventoryPopup::Category;

void UIInventoryScrollerController::Awake() {
    if (engine::RecyclingScrollList* list = scroller.Get())
        list->SetDelegate(this);
}

void UIInventoryScrollerController::OnDestroy() {
    // The delegate is cleared only if it is still this controller, so one set later by someone
    // else stays in place.
    if (engine::RecyclingScrollList* list = scroller.Get(); list != nullptr && list->Delegate() == this)
        list->SetDelegate(nullptr);
}

void UIInventoryScrollerController::Reload() {
    if (engine::RecyclingScrollList* list = scroller.Get()) {
        // The delegate is set again so that a reload also works when Awake found no list.
        list->SetDelegate(this);
        list->ReloadData(0.0f);
    }
}

void UIInventoryScrollerController::LoadData() {
    // Cleared before the manager check, so without a manager no category is left and SetData falls
    // back on its last list.
    _totalData.clear();
    AppDataManager* data = AppDataManager::Instance();
    if (data == nullptr)
        return;
    const TableContainer& tables = *data->Tables();
    ConsumablesStorage& consumables = data->Storages()->Consumables();
    AreaProductStorage& products = data->Storages()->AreaProduct();
    const auto addConsumables = [&](InventoryCategoryData& entry, const std::vector<ConsumablesTable::Row>& rows) {
        for (const auto& row : rows)
            if (row)
                entry.data.push_back({entry.categoryType, Managed::Item(Managed::Code::Consumables, row->id,
                                                                        consumables.GetAmount(row->id))});
    };
    const auto addProducts = [&](InventoryCategoryData& entry, Managed::AreaCode area) {
        if (const auto* rows = tables.AreaProduct().GetList(area))
            for (const auto& row : *rows)
                if (row)
                    entry.data.push_back({entry.categoryType, Managed::Item(Managed::Code::AreaProduct, row->id,
                                                                            products.GetItemAmount(row->id))});
    };
    // A code without rows in the table gives an empty list, so its group simply adds nothing.
    const auto byCode = [&](Managed::ConsumablesCode code) {
        return tables.Consumables().GetList(code).value_or(std::vector<ConsumablesTable::Row>{});
    };
    // None gets an entry with no data, so asking for it shows an empty grid instead of falling
    // back on the last list.
    for (InventoryScrollerControllerCategory category :
         {InventoryScrollerControllerCategory::None, InventoryScrollerControllerCategory::Harvest,
          InventoryScrollerControllerCategory::Fishing, InventoryScrollerControllerCategory::Etc}) {
        InventoryCategoryData entry{category, {}};
        switch (category) {
        case InventoryScrollerControllerCategory::Harvest:
            // The order of these calls is the order on screen: bouquets come before farm products.
            addConsumables(entry, byCode(Managed::ConsumablesCode::Bouquet));
            addProducts(entry, Managed::AreaCode::Farm);
            break;
        case InventoryScrollerControllerCategory::Fishing:
            addProducts(entry, Managed::AreaCode::Aquarium);
            addConsumables(entry, byCode(Managed::ConsumablesCode::FishingBait));
            addConsumables(entry, byCode(Managed::ConsumablesCode::FishingLine));
            addConsumables(entry, byCode(Managed::ConsumablesCode::FishingStone));
            break;
        case InventoryScrollerControllerCategory::Etc:
            if (const auto* rows = tables.Consumables().GetList(ConsumablesTable::Category::Etc))
                addConsumables(entry, *rows);
            break;
        default:
            break;
        }
        _totalData.push_back(std::move(entry));
    }
    // This reload still shows the previous filtered entries; the new candidates appear with the
    // next SetData.
    Reload();
}

void UIInventoryScrollerController::SetData(InventoryScrollerControllerCategory category,
                                            const std::function<void(bool)>& isEmptyCategory) {
    // For an unknown category the last list is filtered again, so a thing dropped earlier at
    // amount 0 does not come back this way.
    std::vector<UIInventoryScrollerData> source = _currentData;
    for (const InventoryCategoryData& entry : _totalData)
        if (entry.categoryType == category) {
            source = entry.data;
            break;
        }
    AppDataManager* data = AppDataManager::Instance();
    std::vector<UIInventoryScrollerData> held;
    for (UIInventoryScrollerData entry : source) {
        // The stored amounts date from LoadData, so they are replaced by the current ones.
        // LoadData adds just two item codes, which is why whatever is not a consumable is looked
        // up among the area products.
        if (data != nullptr)
            entry.managedItem.amount = entry.managedItem.code == Managed::Code::Consumables
                                           ? data->Storages()->Consumables().GetAmount(entry.managedItem.id)
                                           : data->Storages()->AreaProduct().GetItemAmount(entry.managedItem.id);
        if (entry.managedItem.amount > 0)
            held.push_back(entry);
    }
    _currentData = std::move(held);
    // The callback runs after the new list is in place, so it can already read CurrentData.
    if (isEmptyCategory)
        isEmptyCategory(_currentData.empty());
    Reload();
}

int UIInventoryScrollerController::GetNumberOfCells(engine::RecyclingScrollList&) {
    return UIGridList::RowCount(_currentData.size(), numberOfCellsPerRow);
}

float UIInventoryScrollerController::GetCellViewSize(engine::RecyclingScrollList&, int) {
    return rowHeight;
}

engine::RecyclingCellView* UIInventoryScrollerController::GetCellView(engine::RecyclingScrollList& list, int dataIndex,
                                                                      int) {
    // The cast is unchecked: the name "InventoryRow" must be used in this list for views of this
    // row type alone.
    auto* row =
        static_cast<UIInventoryScrollerRow*>(list.GetCellView("InventoryRow", [this](engine::GameObject& parent) {
            return UIInventoryScrollerRow::Build(parent, numberOfCellsPerRow, cellSize, cellSpacing);
        }));
    if (row == nullptr)
        return nullptr;
    row->gameObject().SetName("Row " + std::to_string(dataIndex));
    // The data index counts rows, not things: with three to a row, row 2 starts at entry 6 and
    // covers entries 6 to 8.
    row->SetData(_currentData, dataIndex * numberOfCellsPerRow);
    return row;
}
