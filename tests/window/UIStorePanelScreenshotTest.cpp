#include "ExpectGlyphs.h"
#include "PixelBoxes.h"
#include "WindowTestFixture.h"

#include "game/data/AppDataManager.h"
#include "game/scenes/PlazaShopHandler.h"
#include "game/ui/UIManagedItem.h"
#include "game/ui/UIReactedItem.h"
#include "game/ui/plaza/UIPlazaShopCell.h"
#include "game/ui/plaza/UIPlazaShopPopup.h"
#include "game/ui/plaza/UIPlazaShopPopupBuilder.h"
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

#include <string>

namespace {

using UIStorePanelScreenshotTest = WindowTest;

template <class T> T* ShownRow(int id) {
    for (T* cell : engine::FindObjectsOfType<T>())
        if (cell->gameObject().activeInHierarchy() && cell->Row() != nullptr && cell->Row()->id == id)
            return cell;
    return nullptr;
}

// The store's three tabs and the plaza shop on a fresh save, in every language: the package card of the two-view
// advert row with its counter "0/2" and its daily limit, a coin pack's gem price, a game item's title, and the plaza
// shop's tabs and prices are drawn with glyphs of the language's font.
TEST_F(UIStorePanelScreenshotTest, TheStoreTabsAndThePlazaShopAreDrawnInEveryLanguage) {
    OpenWindow();
    ASSERT_TRUE(engine::Localization::Initialize());
    AppDataManager* data = AppDataManager::CreateFromContent();
    ASSERT_TRUE(data->Initialize());
    engine::GameObject::Create("PlazaShopHandler")->AddComponent<PlazaShopHandler>();

    for (const char* locale : {"en", "ko", "id-ID", "zh-Hans"}) {
        SCOPED_TRACE(locale);
        ASSERT_TRUE(engine::Localization::SetSelectedLocale(locale) ||
                    engine::Localization::SelectedLocale() == locale);
        logLines.clear();
        engine::GameObject* canvas = Vantor::UI::WidgetFactory::CreateScreenCanvas("StoreCanvas", 10);
        UIStorePanel* store = UIStorePanelBuilder::Build(canvas);
        UIPlazaShopPopup* plaza = UIPlazaShopPopupBuilder::Build(canvas);
        store->Preload();

        struct Tab {
            Store::Category category;
            int id;
            const char* name;
        };
        for (const Tab tab :
             {Tab{Store::Category::Package, 2, "packages"}, Tab{Store::Category::Currency, 111, "currency"},
              Tab{Store::Category::Game, 302, "game"}}) {
            SCOPED_TRACE(tab.name);
            store->Open(tab.category, nullptr);
            const engine::PixelImage image = Capture(40);
            ExpectGlyphs(image, store->currencyUICoin->txtAmount.Get());
            if (tab.category == Store::Category::Package) {
                auto* card = ShownRow<UIStorePackageScrollerCell>(tab.id);
                ASSERT_NE(card, nullptr);
                EXPECT_EQ(card->priceButton->txtInAppPrice->text(), "      0/2");
                ExpectGlyphs(image, card->priceButton->txtInAppPrice.Get());
                ExpectGlyphs(image, card->titleText.Get());
                ExpectGlyphs(image, card->limitRemainText.Get());
            } else {
                auto* cell = ShownRow<UIStoreScrollerCell>(tab.id);
                ASSERT_NE(cell, nullptr);
                ExpectGlyphs(image, cell->itemName.Get());
                ExpectGlyphs(image, cell->uiPrice->uiManagedItem->txtAmount.Get());
            }
            EXPECT_FALSE(Logged("has no glyph"));
            if (::testing::Test::HasFailure())
                session->SaveScreenshot("/tmp/petaltown-store-" + std::string(tab.name) + "-" + locale + ".png");
            store->Close();
            engine::Runtime::RunFrames(40);
        }

        plaza->Open(PlazaShop::Category::Buy, nullptr);
        const engine::PixelImage plazaImage = Capture(40);
        UIPlazaShopCell* cell = plaza->cells.front().Get();
        ASSERT_TRUE(cell->gameObject().activeSelf());
        ExpectGlyphs(plazaImage, cell->price->txtAmount.Get());
        ExpectGlyphs(plazaImage, cell->product->txtName.Get());
        EXPECT_FALSE(Logged("has no glyph"));
        if (::testing::Test::HasFailure())
            session->SaveScreenshot("/tmp/petaltown-plaza-" + std::string(locale) + ".png");
        plaza->Close();
        engine::Runtime::RunFrames(40);
        engine::GameObject::Destroy(canvas);
        engine::Runtime::Step();
    }
}

} // namespace
