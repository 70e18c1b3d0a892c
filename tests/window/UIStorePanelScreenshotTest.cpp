/*
 * Opens six shop screens one after another in each of four languages and checks that their main
 * labels are drawn. The data manager and the plaza shop handler are created once, while the canvas
 * and its four panels are rebuilt per language. A screen is an entry in a table whose function
 * opens a panel and returns it with the labels to check. One loop then captures the picture,
 * checks the labels and closes the panel before the next opens, which lets the three store tabs
 * share one panel.
 */
#include "ExpectGlyphs.h"
#include "PixelBoxes.h"
#include "WindowTestFixture.h"

#include "game/data/AppDataManager.h"
#include "game/scenes/PlazaShopHandler.h"
#include "game/ui/UIManagedItem.h"
#include "game/ui/UIReactedItem.h"
#include "game/ui/plaza/UIPlazaShopCell.h"
#include "game/ui/plaza/UIPlazaShopConfirmPopup.h"
#include "game/ui/plaza/UIPlazaShopPopup.h"
#include "game/ui/plaza/UIPlazaShopPopupBuilder.h"
#include "game/ui/store/UIStoreConfirmPopup.h"
#include "game/ui/store/UIStorePackageScrollerCell.h"
#include "game/ui/store/UIStorePanel.h"
#include "game/ui/store/UIStorePanelBuilder.h"
#include "game/ui/store/UIStorePriceButton.h"
#include "game/ui/store/UIStoreScrollerCell.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/localization/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "vantor/UI/WidgetFactory.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using UIStorePanelScreenshotTest = WindowTest;

// Finds the visible cell that shows the row with this id, or null if there is none. Inactive cells
// and cells without a row are passed over, so a leftover cell cannot be taken for the wanted one.
// T needs a Row() that yields a pointer to something with an id.
template <class T> T* ShownRow(int id) {
    for (T* cell : engine::FindObjectsOfType<T>())
        if (cell->gameObject().activeInHierarchy() && cell->Row() != nullptr && cell->Row()->id == id)
            return cell;
    return nullptr;
}

// The store's three tabs, its confirm popup, the plaza shop and its confirm popup on a fresh save, in every
// language: the package card of the two-view advert row with its counter "0/2" and its daily limit, a coin pack's gem
// price, a game item's title, the confirmed row's name, description and price, the plaza shop's prices and the
// trade's title and description are drawn with glyphs of the language's font.
TEST_F(UIStorePanelScreenshotTest, TheStoreTabsThePlazaShopAndTheirConfirmPopupsAreDrawnInEveryLanguage) {
    OpenWindow();
    ASSERT_TRUE(engine::Localization::Initialize());
    AppDataManager* data = AppDataManager::CreateFromContent();
    ASSERT_TRUE(data->Initialize());
    // The handler must exist before the loop, which asks its instance for the offered items.
    engine::GameObject::Create("PlazaShopHandler")->AddComponent<PlazaShopHandler>();

    for (const char* locale : {"en", "ko", "id-ID", "zh-Hans"}) {
        SCOPED_TRACE(locale);
        // A false return passes if the wanted locale is already the selected one.
        ASSERT_TRUE(engine::Localization::SetSelectedLocale(locale) ||
                    engine::Localization::SelectedLocale() == locale);
        logLines.clear();
        engine::GameObject* canvas = Vantor::UI::WidgetFactory::CreateScreenCanvas("StoreCanvas", 10);
        UIStorePanel* store = UIStorePanelBuilder::Build(canvas);
        UIStoreConfirmPopup* storeConfirm = UIStorePanelBuilder::BuildConfirm(canvas);
        UIPlazaShopPopup* plaza = UIPlazaShopPopupBuilder::Build(canvas);
        UIPlazaShopConfirmPopup* plazaConfirm = UIPlazaShopPopupBuilder::BuildConfirm(canvas);
        store->Preload();
        // Takes the first item offered for buying, so the confirm popup is opened with an id the
        // shop really offers. The list must not be empty.
        const int offered = PlazaShopHandler::Instance()->GetItemInformation(PlazaShop::Category::Buy).first[0].id;

        // Each screen opens its panel and names the labels that must show glyphs; closing it is the panel's own.
        using Labels = std::vector<const engine::Text*>;
        // Makes the opening function for one store tab. The inner function copies the panel
        // pointer, category and id, because it runs long after this call has returned.
        const auto storeTab = [store](Store::Category category, int id) {
            return [store, category, id]() -> std::pair<Vantor::UI::UIPanel*, Labels> {
                store->Open(category, nullptr);
                // The coin label heads the list. When the wanted row is not shown, an empty list
                // is returned in its place, and the size check in the loop turns that into a
                // failure.
                Labels labels{store->currencyUICoin->txtAmount.Get()};
                if (category == Store::Category::Package) {
                    auto* card = ShownRow<UIStorePackageScrollerCell>(id);
                    if (card == nullptr)
                        return {store, {}};
                    // The leading spaces are part of the label's text, and the comparison is
                    // exact.
                    EXPECT_EQ(card->priceButton->txtInAppPrice->text(), "      0/2");
                    labels.insert(labels.end(), {card->priceButton->txtInAppPrice.Get(), card->titleText.Get(),
                                                 card->limitRemainText.Get()});
                } else {
                    auto* cell = ShownRow<UIStoreScrollerCell>(id);
                    if (cell == nullptr)
                        return {store, {}};
                    labels.insert(labels.end(), {cell->itemName.Get(), cell->uiPrice->uiManagedItem->txtAmount.Get()});
                }
                return {store, labels};
            };
        };
        struct Screen {
            const char* name;
            std::function<std::pair<Vantor::UI::UIPanel*, Labels>()> open;
        };
        // The currency tab and the store's confirm popup both use row 111, so the same pack is
        // seen in the list and in its confirmation.
        const Screen screens[] = {
            {"packages", storeTab(Store::Category::Package, 2)},
            {"currency", storeTab(Store::Category::Currency, 111)},
            {"game", storeTab(Store::Category::Game, 302)},
            {"store-confirm",
             [storeConfirm]() -> std::pair<Vantor::UI::UIPanel*, Labels> {
                 storeConfirm->Open(111, nullptr);
                 return {storeConfirm,
                         {storeConfirm->nameText.Get(), storeConfirm->descriptionText.Get(),
                          storeConfirm->btnPrice->uiManagedItem->txtAmount.Get()}};
             }},
            {"plaza",
             [plaza]() -> std::pair<Vantor::UI::UIPanel*, Labels> {
                 plaza->Open(PlazaShop::Category::Buy, nullptr);
                 // The labels are read after Open, which is what gives the cells their items.
                 UIPlazaShopCell* cell = plaza->cells.front().Get();
                 return {plaza, {cell->price->txtAmount.Get(), cell->product->txtName.Get()}};
             }},
            {"plaza-confirm",
             [plazaConfirm, offered]() -> std::pair<Vantor::UI::UIPanel*, Labels> {
                 plazaConfirm->Open(offered, PlazaShop::Category::Buy, nullptr);
                 return {plazaConfirm,
                         {plazaConfirm->title.Get(), plazaConfirm->description.Get(),
                          plazaConfirm->price->txtAmount.Get()}};
             }},
        };
        for (const Screen& screen : screens) {
            SCOPED_TRACE(screen.name);
            // Opening comes before the capture, and the checks inside the opening function count
            // towards the same test.
            const auto [panel, labels] = screen.open();
            const engine::PixelImage image = Capture(40);
            // A package screen gives four labels, the other store tabs three and the plaza two, so
            // two is the least a found row can yield. An empty list ends the test here.
            ASSERT_GE(labels.size(), 2u) << "the screen's row is shown";
            for (const engine::Text* label : labels)
                ExpectGlyphs(image, label);
            EXPECT_FALSE(Logged("has no glyph"));
            // True from the first failure of the test onwards, so later screens are saved as well.
            // The screen's name and the locale keep the files apart.
            if (::testing::Test::HasFailure())
                session->SaveScreenshot("/tmp/petaltown-" + std::string(screen.name) + "-" + locale + ".png");
            // Closes through the common base type and waits, so that this panel does not show in
            // the next picture.
            panel->Close();
            engine::Runtime::RunFrames(40);
        }
        // The old canvas goes, and one step passes, before the next language builds its own under
        // the same name.
        engine::GameObject::Destroy(canvas);
        engine::Runtime::Step();
    }
}

} // namespace
