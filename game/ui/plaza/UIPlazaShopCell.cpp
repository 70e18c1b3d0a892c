/*
 * Fills one cell of the plaza shop from a table row and the player's current offer, and answers
 * taps on its price button. SetData keeps the row and category that OnClickPriceBtn reads later,
 * so a cell without a row ignores taps. The handler's answer decides the overlay and its marks,
 * while a tap counts the player's goods or currency anew and opens either the confirmation or a
 * notice of what is short. The trade itself is left to the confirmation.
 */
#include "game/ui/plaza/UIPlazaShopCell.h"

#include "game/ui/PlayUIManager.h"
#include "game/ui/UIManagedItem.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/data/storages/CurrencyStorage.h"
#include "game/data/storages/WorldStorage.h"
#include "game/scenes/PlazaShopHandler.h"
#include "game/tables/TableContainer.h"

namespace {

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get())
        o->SetActive(shown);
}

std::string NameOf(AppDataManager& data, Managed::Code code, int id) {
    // An unknown code or id gives an empty name, so the notice still opens, only without the name.
    const ManagedTableUnit* row = data.GetManagedTableUnit(code, id);
    return row != nullptr ? row->localName.GetLocalizedString() : std::string();
}

} // namespace

void UIPlazaShopCell::Awake() {
    if (engine::Button* b = button.Get())
        _clickToken = b->onClick.Subscribe([this] { OnClickPriceBtn(); });
}

void UIPlazaShopCell::OnDestroy() {
    if (engine::Button* b = button.Get())
        b->onClick.Unsubscribe(_clickToken);
}

void UIPlazaShopCell::SetData(PlazaShop::Category category, std::shared_ptr<const PlazaShopTableItemUnit> row) {
    tbUnit = std::move(row);
    currentCategory = category;
    if (tbUnit == nullptr)
        return;
    if (UIManagedItem* widget = product.Get())
        widget->SetItem(tbUnit->product);
    AppDataManager* data = AppDataManager::Instance();
    if (UIManagedItem* widget = price.Get(); widget != nullptr && data != nullptr && data->Storages() != nullptr) {
        // A price in the player's world data goes before the table's: with 100 in the table and an
        // offer at 80, the cell shows 80. The table's amount stands in when there is no offer.
        const PlazaShop::Item* offer = data->Storages()->World().GetPlazaShopItem(category, tbUnit->id);
        widget->SetItem(tbUnit->price.code, tbUnit->price.id, offer != nullptr ? offer->price : tbUnit->price.amount);
    }
    PlazaShopHandler* handler = PlazaShopHandler::Instance();
    if (handler == nullptr)
        return;
    if (category == PlazaShop::Category::Sell) {
        gameObject().SetActive(true);
        _state = handler->IsAvaliableSale(tbUnit->id);
    } else if (category == PlazaShop::Category::Buy) {
        _state = handler->IsBuyable(tbUnit->id);
    } else {
        return;
    }
    switch (_state) {
    case PlazaShop::Error::Soldout:
        SetShown(disableImage, true);
        SetShown(soldOutIcon, true);
        SetShown(UnablePurchaseIcon, false);
        break;
    case PlazaShop::Error::None:
        // The marks are left as they were, since hiding the overlay hides them too. The other two
        // cases set both marks, so an old one cannot reappear with the overlay.
        SetShown(disableImage, false);
        break;
    default:
        // Each refusal other than sold out shares this mark, whatever its reason.
        SetShown(disableImage, true);
        SetShown(UnablePurchaseIcon, true);
        SetShown(soldOutIcon, false);
        break;
    }
}

void UIPlazaShopCell::OnClickPriceBtn() {
    AppDataManager* data = AppDataManager::Instance();
    PlayUIManager* ui = PlayUIManager::Instance();
    if (tbUnit == nullptr || data == nullptr || data->Tables() == nullptr || data->Storages() == nullptr ||
        ui == nullptr)
        return;
    const LocalizationDataTable& texts = data->Tables()->LocalData();
    if (currentCategory == PlazaShop::Category::Sell) {
        // A sale takes the product from the player, so goods are counted here and not the price.
        // The exact amount is enough: with 5 asked, 5 held opens the confirmation and 4 brings the
        // notice.
        if (data->GetCollectedAmount(tbUnit->product.code, tbUnit->product.id) >= tbUnit->product.amount)
            ui->OpenPlazaShopConfirmPopup(tbUnit->id, PlazaShop::Category::Sell, nullptr);
        else
            ui->OpenNotification(texts.NotEnough(NameOf(*data, tbUnit->product.code, tbUnit->product.id)), "", "",
                                 nullptr);
        return;
    }
    if (currentCategory != PlazaShop::Category::Buy)
        return;
    const Managed::CurrencyCode currency = data->Tables()->Currency().GetCurrencyCode(tbUnit->price.id);
    const PlazaShop::Item* offer = data->Storages()->World().GetPlazaShopItem(currentCategory, tbUnit->id);
    // Keep this choice the same as in SetData, so that the amount checked is the amount shown: at
    // an offer of 80 over a table price of 100, a player with 90 can go on.
    const std::int64_t amount = offer != nullptr ? offer->price : tbUnit->price.amount;
    if (data->Storages()->Currency().HasAmount(currency, amount))
        ui->OpenPlazaShopConfirmPopup(tbUnit->id, PlazaShop::Category::Buy, nullptr);
    else
        ui->OpenNotification(texts.NotEnough(NameOf(*data, tbUnit->price.code, tbUnit->price.id)), "", "", nullptr);
}
