/*
 * Opens the popup by numbering the cells, updating the stored bonus and only then refreshing the
 * cells, so they show the updated state.
 */
#include "game/ui/dailybonus/UIDailiyBonusPopup.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"

void UIDailiyBonusPopup::Open(CloseCallback cbClose) {
    UIPanel::Open(std::move(cbClose));
    // An empty handle still uses up its day: with the second missing, the third cell is day 3.
    int day = 1;
    for (const auto& cell : cells)
        if (UIDailyBonusCell* c = cell.Get())
            c->Initialize(day++);
        else
            ++day;
    AppDataManager* data = AppDataManager::Instance();
    if (data != nullptr && data->Storages() != nullptr)
        data->Storages()->Contents().UpdateDailyBonus();
    for (const auto& cell : cells)
        if (UIDailyBonusCell* c = cell.Get())
            c->UpdateState();
}
