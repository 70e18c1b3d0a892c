/*
 * Draws an item into an icon and an amount text, taking the sprite from the item's table row.
 */
#include "game/ui/UIRewardView.h"

#include "game/data/AppDataManager.h"
#include "game/tables/ManagedTableUnit.h"

#include "vantor/Utility/UtilFunctions.h"

void UIRewardView::Show(engine::Image* icon, engine::Text* amount, const Managed::Item& item) {
    if (icon != nullptr) {
        AppDataManager* data = AppDataManager::Instance();
        const ManagedTableUnit* row = data != nullptr ? data->GetManagedTableUnit(item.code, item.id) : nullptr;
        icon->SetSprite(row != nullptr ? row->icon : std::string());
        // Set both ways, so a reused cell shows its icon again once its item has a row.
        icon->gameObject().SetActive(row != nullptr);
    }
    if (amount != nullptr)
        amount->SetText(Vantor::Utility::UtilFunctions::CommaNumberFormat(item.amount));
}
