/*
 * Draws the item panel's facility tab and the facility panel in four languages, checking label
 * texts against the localization table and label pixels against captured images. Window,
 * localization, game data and object pool are set up once and shared. Each pass then selects a
 * language, builds both panels on a new canvas, opens and captures the tab first and the facility
 * panel second, and tears the canvas down. Texts are read from the live widgets, so a panel must
 * not change between its capture and its checks.
 */
#include "ExpectGlyphs.h"
#include "PixelBoxes.h"
#include "WindowTestFixture.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/tables/TableContainer.h"
#include "game/ui/UIPriceButton.h"
#include "game/ui/item/UIFacilityCell.h"
#include "game/ui/item/UIFacilityLayoutScrollerCell.h"
#include "game/ui/item/UIFacilityLayoutScrollerCellTitle.h"
#include "game/ui/item/UIFacilityLayoutScrollerController.h"
#include "game/ui/item/UIFacilityPanel.h"
#include "game/ui/item/UIFacilityPanelBuilder.h"
#include "game/ui/item/UIItemFacilityView.h"
#include "game/ui/item/UIItemPanel.h"
#include "game/ui/item/UIItemPanelBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/log/Format.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "vantor/ObjectPool/ObjectPool.h"
#include "vantor/UI/WidgetFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using UIItemPanelScreenshotTest = WindowTest;

// The facility tab on the flower shop's slots and the facility panel of the shop's counter, on a fresh save, in
// every language: the title with its owned and total counts, the tabs, a slot's name and its cells' prices, and the
// panel's name, price and action are drawn with glyphs of the language's font.
TEST_F(UIItemPanelScreenshotTest, TheFacilityTabAndTheFacilityPanelAreDrawnInEveryLanguage) {
    OpenWindow();
    ASSERT_TRUE(engine::Localization::Initialize());
    AppDataManager* data = AppDataManager::CreateFromContent();
    ASSERT_TRUE(data->Initialize());
    engine::GameObject::Create("ObjectPool")->AddComponent<Vantor::ObjectPool::ObjectPool>();
    // Read once before the loop: the passes only open and close panels, so the same two counts are
    // expected in every language.
    const int owned = data->Storages()->Facility().HasCount();
    const int total = data->Tables()->Facility().GetTotalNumUnit();

    for (const char* locale : {"en", "ko", "id-ID", "zh-Hans"}) {
        SCOPED_TRACE(locale);
        // A false result is accepted when the wanted locale is already the selected one.
        ASSERT_TRUE(engine::Localization::SetSelectedLocale(locale) ||
                    engine::Localization::SelectedLocale() == locale);
        // Dropped here so that a missing glyph reported for the previous language does not count
        // against this one.
        logLines.clear();
        engine::GameObject* canvas = Vantor::UI::WidgetFactory::CreateScreenCanvas("ItemCanvas", 10);
        UIItemPanel* panel = UIItemPanelBuilder::Build(canvas);
        UIFacilityPanel* facility = UIFacilityPanelBuilder::Build(canvas);
        panel->Preload();
        panel->Open(UIItemPanel::Category::Facility, Managed::AreaCode::FlowerShop, 0, nullptr);
        const engine::PixelImage image = Capture(40);

        const std::string tab = engine::Localization::GetLocalizedString("UI", "Item/Tab/Facility");
        // The expected title goes through the language's own format string, so word order may
        // differ while the tab's name and both counts must still be filled in.
        EXPECT_EQ(panel->titleText.Get()->text(),
                  engine::Format(engine::Localization::GetLocalizedString("UI", "Item/Title"), tab, owned, total));
        ExpectGlyphs(image, panel->titleText.Get());
        auto* view = dynamic_cast<UIItemFacilityView*>(panel->GetCategory(UIItemPanel::Category::Facility)->view.Get());
        ASSERT_NE(view, nullptr);
        auto* list = view->uiFacilityLayoutScrollerController.Get()->scroller.Get();
        auto* entry = dynamic_cast<UIFacilityLayoutScrollerCell*>(list->GetCellViewAtDataIndex(0));
        ASSERT_NE(entry, nullptr);
        ExpectGlyphs(image, entry->uiTitle.Get()->txtTitle.Get());
        ExpectGlyphs(image, entry->uiTitle.Get()->txtExpand.Get());
        const auto cells = entry->ShownCells();
        // Stops the test before the two indexed accesses; the first cell is checked by its state,
        // the second by its price and lock.
        ASSERT_EQ(cells.size(), 2u);
        ExpectGlyphs(image, cells[0]->txtState.Get());
        ExpectGlyphs(image, cells[1]->uiPrice.Get()->txtAmount.Get());
        EXPECT_EQ(cells[1]->txtLock.Get()->text(),
                  engine::Localization::GetLocalizedString("UI", "Item/Facility/Locked"));
        ExpectGlyphs(image, cells[1]->txtLock.Get());
        EXPECT_FALSE(Logged("has no glyph"));
        // HasFailure looks at the whole test so far, so one failed language also brings pictures
        // of the languages after it.
        if (::testing::Test::HasFailure())
            session->SaveScreenshot("/tmp/petaltown-items-" + std::string(locale) + ".png");

        facility->Open(300131, nullptr);
        // The facility panel was opened after the first image was taken, so its labels need a
        // capture of their own.
        const engine::PixelImage panelImage = Capture(40);
        UIPriceButton* price = facility->uiBuyButton.Get();
        EXPECT_EQ(price->txtAmount.Get()->text(), "300");
        for (engine::Text* label : {facility->txtName.Get(), facility->txtDescription.Get(),
                                    facility->txtParameter.Get(), price->txtAmount.Get()})
            ExpectGlyphs(panelImage, label);
        EXPECT_FALSE(Logged("has no glyph"));
        if (::testing::Test::HasFailure())
            session->SaveScreenshot("/tmp/petaltown-facility-" + std::string(locale) + ".png");

        // Both panels are closed and given frames to run before the canvas holding them is
        // destroyed; the next pass builds another under the same name.
        facility->Close();
        panel->Close();
        engine::Runtime::RunFrames(40);
        engine::GameObject::Destroy(canvas);
        engine::Runtime::Step();
    }
}

} // namespace
