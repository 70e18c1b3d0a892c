/*
 * Shows a single plaza trade and carries it out when its button is tapped. Open stores the id and
 * category and fills the texts and both items from the table and the world data; the tap hands the
 * same id and category to the handler. Whatever the handler answers, the tap then raises the
 * static refresh event, through which an enabled shop popup redraws its cells, and closes.
 */
#include "game/ui/plaza/UIPlazaShopConfirmPopup.h"

#include "game/ui/PlayUIManager.h"
#include "game/ui/UIManagedItem.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/data/storages/WorldStorage.h"
#include "game/scenes/PlazaShopHandler.h"
#include "game/tables/TableContainer.h"

void UIPlazaShopConfirmPopup::Awake() {
    UIPanel::Awake();
    if (engine::Button* b = button.Get())
        _clickToken = b->onClick.Subscribe([this] { OnClickPriceBtn(); });
}

void UIPlazaShopConfirmPopup::OnDestroy() {
    if (engine::Button* b = button.Get())
        b->onClick.Unsubscribe(_clickToken);
    UIPanel::OnDestroy();
}

void UIPlazaShopConfirmPopup::Open(int id, PlazaShop::Category category, CloseCallback cbClose) {
    UIPanel::Open(std::move(cbClose));
    _id = id;
    AppDataManager* data = AppDataManager::Instance();
    if (data == nullptr || data->Tables() == nullptr || data->Storages() == nullptr)
        return;
    const auto row = data->Tables()->PlazaShop().GetUnit(category, id);
    if (row == nullptr)
        return;
    if (UIManagedItem* widget = product.Get())
        widget->SetItem(row->product);
    if (UIManagedItem* widget = price.Get()) {
        // The same rule as in the shop's cell, so both show one price: the offer's if there is
        // one, otherwise the table's.
        const PlazaShop::Item* offer = data->Storages()->World().GetPlazaShopItem(category, row->id);
        widget->SetItem(row->price.code, row->price.id, offer != nullptr ? offer->price : row->price.amount);
    }
    _currentCategory = category;
    const bool sell = category == PlazaShop::Category::Sell;
    // Titles and texts exist for Buy and Sell alone; another category keeps the texts already
    // shown.
    if (!sell && category != PlazaShop::Category::Buy)
        return;
    if (engine::Text* text = title.Get())
        text->SetText((sell ? localTitleSell : localTitleBuy).GetLocalizedString());
    if (engine::Text* text = description.Get())
        text->SetText(
            "[" + data->Tables()->PlazaShop().GetProductLocalName(*data->Tables(), row->product.code, row->product.id) +
            "]\n" + (sell ? localSell : localBuy).GetLocalizedString());
}

void UIPlazaShopConfirmPopup::OnClickPriceBtn() {
    PlazaShopHandler* handler = PlazaShopHandler::Instance();
    // The amounts shown are not passed on, so the handler works from the category and id. A
    // missing handler counts as a failed trade.
    const PlazaShop::Error result =
        handler != nullptr ? handler->Trade(_currentCategory, _id) : PlazaShop::Error::Unknown;
    if (result == PlazaShop::Error::None)
        if (PlayUIManager* ui = PlayUIManager::Instance())
            ui->OpenNotification(localCompleteTrade.GetLocalizedString(), "", "", nullptr);
    // Raised after a refusal as well, because the cells may then show an outdated state.
    RefreshCellsAction.Invoke();
    Close();
}
