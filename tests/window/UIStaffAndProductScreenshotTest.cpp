/*
 * Walks one prepared save through the item panel's product and staff tabs, the two purchase panels
 * and the staff contents popup, once per language, checking captured pictures as it goes. The data
 * manager, the object pool and the save are set up once, while the canvas and its panels are built
 * and destroyed inside the language loop. Within a pass the screens follow one pattern: open,
 * capture, find the cell through its scroller, check glyphs and log, and save a picture on
 * failure. The steps share the open panels, so their order matters: the item panel stays open
 * beneath the others until the end of the pass.
 */
#include "ExpectGlyphs.h"
#include "PixelBoxes.h"
#include "WindowTestFixture.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/tables/TableContainer.h"
#include "game/ui/UIManagedItem.h"
#include "game/ui/UIPriceButton.h"
#include "game/ui/item/UIItemPanel.h"
#include "game/ui/item/UIItemPanelBuilder.h"
#include "game/ui/product/UIAreaProductPanel.h"
#include "game/ui/product/UIAreaProductScrollerCell.h"
#include "game/ui/product/UIAreaProductScrollerRow.h"
#include "game/ui/product/UIItemProductView.h"
#include "game/ui/staff/UIItemStaffView.h"
#include "game/ui/staff/UIStaffContentsPopup.h"
#include "game/ui/staff/UIStaffDressScrollerCell.h"
#include "game/ui/staff/UIStaffDressScrollerRow.h"
#include "game/ui/staff/UIStaffPanel.h"
#include "game/ui/staff/UIStaffScrollerCell.h"
#include "game/ui/staff/UIStaffScrollerRow.h"
#include "game/ui/staff/UIStaffStoryScrollerCell.h"
#include "game/ui/staff/UIStaffStoryScrollerRow.h"

#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "vantor/ObjectPool/ObjectPool.h"
#include "vantor/UI/WidgetFactory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using UIStaffAndProductScreenshotTest = WindowTest;

constexpr int kLily = 401006;
constexpr int kTulip = 200102;
// The dress and story tables are looked up by this code, while the storage and the panels take the
// numeric id. Both must name the same staff member.
constexpr Staff::Code kLilyCode = Staff::Code::FW_Workbench1;

// Pixels of the box near the green in which a parameter line writes the next grade's value.
int NextValuePixels(const engine::PixelImage& image, const PixelBox& b) {
    // Both edges of the box are included in the scan.
    int count = 0;
    for (int y = b.top; y <= b.bottom; ++y)
        for (int x = b.left; x <= b.right; ++x) {
            const uint32_t p = image.At(x, y);
            const int r = static_cast<int>((p >> 16) & 0xFF), g = static_cast<int>((p >> 8) & 0xFF),
                      bl = static_cast<int>(p & 0xFF);
            // Adds up the distances of the three channels from (37, 134, 23). A pixel of (50, 150,
            // 40) is 13 + 16 + 17 = 46 away and counts, while black is 194 away and white 571, so
            // plain text and background do not.
            if (std::abs(r - 0x25) + std::abs(g - 0x86) + std::abs(bl - 0x17) < 60)
                ++count;
        }
    return count;
}

// The product and staff tabs of the item panel, the two purchase panels and Lily's contents popup, on a fresh save
// with Lily hired at her first grade wearing her first dress and owning her first story, in every language: names and
// prices in the cells, the panels' names, cycle and parameter texts with the next grade's values and their inline
// pictures, their prices, and the popup's title, preview and dress cell, drawn with the language's glyphs.
TEST_F(UIStaffAndProductScreenshotTest, TheProductAndStaffTabsAndPanelsAreDrawnInEveryLanguage) {
    OpenWindow();
    ASSERT_TRUE(engine::Localization::Initialize());
    // The data has to be loaded before the tables and storages are used and before a panel is
    // built from them.
    AppDataManager* data = AppDataManager::CreateFromContent();
    ASSERT_TRUE(data->Initialize());
    engine::GameObject::Create("ObjectPool")->AddComponent<Vantor::ObjectPool::ObjectPool>();
    // Hiring comes first, then the dress is added, and only then put on. Each step is asserted,
    // because the later checks on marks, state and names would otherwise fail far from the cause.
    ASSERT_TRUE(data->CollectManagedItem(Managed::Code::Staff, kLily, 1, Managed::CollectHow::None));
    const auto dresses = data->Tables()->StaffDress().GetList(kLilyCode);
    const auto stories = data->Tables()->StaffStory().GetList(kLilyCode);
    // Guards the front() calls below, which are undefined on an empty list.
    ASSERT_FALSE(dresses.empty());
    ASSERT_FALSE(stories.empty());
    StaffStorage& hired = data->Storages()->Staff();
    ASSERT_TRUE(hired.AddDress(dresses.front()->id, Managed::CollectHow::None));
    ASSERT_TRUE(hired.DressUp(kLily, dresses.front()->id));
    ASSERT_TRUE(hired.AddStory(stories.front()->id, Managed::CollectHow::None));

    // A failed assertion in the loop body ends the test and leaves the remaining languages
    // untried, whereas a failed expectation lets the run continue.
    for (const char* locale : {"en", "ko", "id-ID", "zh-Hans"}) {
        SCOPED_TRACE(locale);
        // Accepts a false return as long as the wanted locale is selected.
        ASSERT_TRUE(engine::Localization::SetSelectedLocale(locale) ||
                    engine::Localization::SelectedLocale() == locale);
        // Starts the log afresh for this language. It is not cleared again within the pass, so a
        // missing glyph also fails the log checks of the later screens.
        logLines.clear();
        engine::GameObject* canvas = Vantor::UI::WidgetFactory::CreateScreenCanvas("ItemCanvas", 10);
        UIItemPanel* panel = UIItemPanelBuilder::Build(canvas);
        UIAreaProductPanel* product = UIAreaProductPanel::Build(canvas);
        UIStaffPanel* staff = UIStaffPanel::Build(canvas);
        UIStaffContentsPopup* contents = UIStaffContentsPopup::Build(canvas);
        // The four panels are preloaded and given frames to settle before the first one opens.
        panel->Preload();
        product->Preload();
        staff->Preload();
        contents->Preload();
        engine::Runtime::RunFrames(40);

        // The product tab: Daisy learned (outlined), Tulip with its price.
        panel->Open(UIItemPanel::Category::Product, Managed::AreaCode::FlowerShop, 0, nullptr);
        engine::PixelImage image = Capture(40);
        // The casts give null if the tab holds another kind of view or the row is not shown, so
        // the assertions after them stop the test before a bad dereference.
        auto* products =
            dynamic_cast<UIItemProductView*>(panel->GetCategory(UIItemPanel::Category::Product)->view.Get());
        ASSERT_NE(products, nullptr);
        auto* productRow = dynamic_cast<UIAreaProductScrollerRow*>(
            products->uiAreaProductScrollerController->scroller->GetCellViewAtDataIndex(0));
        ASSERT_NE(productRow, nullptr);
        // Tulip is expected in the second cell of the first row. The id is asserted next, so a
        // change in the table's order shows up as such and not as a puzzling price failure.
        UIAreaProductScrollerCell* tulipCell = productRow->cells[1].Get();
        ASSERT_EQ(tulipCell->Data()->tbUnit->id, kTulip);
        ExpectGlyphs(image, tulipCell->txtName.Get());
        ASSERT_TRUE(tulipCell->uiPrice->gameObject().activeInHierarchy());
        ExpectGlyphs(image, tulipCell->uiPrice->txtAmount.Get());
        EXPECT_FALSE(Logged("has no glyph"));
        // HasFailure looks at the whole test so far. After one failure, the later screens and
        // languages save their pictures too, even if they pass.
        if (::testing::Test::HasFailure())
            session->SaveScreenshot("/tmp/petaltown-products-" + std::string(locale) + ".png");

        // The product panel of Tulip, not learned: its sale and parameters, the price and what it does.
        product->Open(kTulip, nullptr);
        image = Capture(40);
        for (engine::Text* label : {product->txtName.Get(), product->txtDescription.Get(), product->txtParameter.Get(),
                                    product->txtButtonLabel.Get(), product->btnPrice->txtAmount.Get()})
            ExpectGlyphs(image, label);
        // The price is compared as plain text and must read the same in the four languages.
        EXPECT_EQ(product->btnPrice->txtAmount->text(), "300") << "Tulip's first grade costs 300 coins";
        EXPECT_FALSE(Logged("has no glyph"));
        // An inline picture that cannot be found leaves this name in the log, which the glyph
        // checks alone would not reveal.
        EXPECT_FALSE(Logged("SpriteTextures::Find")) << "every inline picture is drawn";
        if (::testing::Test::HasFailure())
            session->SaveScreenshot("/tmp/petaltown-product-" + std::string(locale) + ".png");
        // The product panel is closed and given frames to go away, so that it does not cover the
        // staff tab in the next picture.
        product->Close();
        engine::Runtime::RunFrames(40);

        // The staff tab: Lily outlined, the others with their prices.
        panel->Open(UIItemPanel::Category::Staff, Managed::AreaCode::None, kLily, nullptr);
        image = Capture(40);
        auto* members = dynamic_cast<UIItemStaffView*>(panel->GetCategory(UIItemPanel::Category::Staff)->view.Get());
        ASSERT_NE(members, nullptr);
        // Data index 1 is the second row of the staff list, and Lily is its second cell. Her
        // neighbour in cells[2] is not hired and so supplies the price label.
        auto* staffRow =
            dynamic_cast<UIStaffScrollerRow*>(members->uiStaffScrollerController->scroller->GetCellViewAtDataIndex(1));
        ASSERT_NE(staffRow, nullptr);
        UIStaffScrollerCell* lilyCell = staffRow->cells[1].Get();
        ASSERT_EQ(lilyCell->Data()->tbUnit->id, kLily);
        EXPECT_TRUE(lilyCell->existMark->enabled());
        ExpectGlyphs(image, lilyCell->txtName.Get());
        ExpectGlyphs(image, staffRow->cells[2]->uiPrice->txtAmount.Get());
        EXPECT_FALSE(Logged("has no glyph"));
        if (::testing::Test::HasFailure())
            session->SaveScreenshot("/tmp/petaltown-staff-" + std::string(locale) + ".png");

        // Lily's panel at her first grade: the cycle and parameters with the next grade's values in green.
        staff->Open(kLily, nullptr);
        image = Capture(40);
        // Owned at grade 1 with a further grade to reach, she must be upgradable. Another state
        // would make the checks on the price and the next values meaningless, so the test stops
        // here.
        ASSERT_EQ(staff->state(), UIStaffPanel::State::Upgradable);
        for (engine::Text* label : {staff->txtName.Get(), staff->txtDescription.Get(), staff->txtParameter.Get(),
                                    staff->txtButtonLabel.Get(), staff->btnPrice->txtAmount.Get()})
            ExpectGlyphs(image, label);
        const PixelBox parameters = BoxOf(*staff->txtParameter->rectTransform(), image.height);
        // More than 20 greenish pixels are asked for, enough to rule out a few stray ones from
        // blended edges.
        EXPECT_GT(NextValuePixels(image, parameters), 20) << "the next grade's values are drawn in green";
        EXPECT_FALSE(Logged("has no glyph"));
        EXPECT_FALSE(Logged("SpriteTextures::Find")) << "every inline picture is drawn";
        if (::testing::Test::HasFailure())
            session->SaveScreenshot("/tmp/petaltown-staffpanel-" + std::string(locale) + ".png");

        // Her contents popup over the panel: the dress she wears, named in the preview and marked in its cell.
        contents->Open(kLily, UIStaffContentsPopup::contentsType::Dress, nullptr);
        image = Capture(40);
        auto* dressRow = dynamic_cast<UIStaffDressScrollerRow*>(
            contents->dressScroller->uiStaffContentsScrollerController->scroller->GetCellViewAtDataIndex(0));
        ASSERT_NE(dressRow, nullptr);
        UIStaffDressScrollerCell* dressCell = dressRow->cells[0].Get();
        // Both the preview's name and the mark on the first cell must point to the dress put on
        // during setup, the first in the table.
        EXPECT_EQ(contents->nameText->text(), dresses.front()->localName.GetLocalizedString());
        EXPECT_TRUE(dressCell->useMark->enabled());
        for (engine::Text* label :
             {contents->titleText.Get(), contents->nameText.Get(), contents->descriptionText.Get(),
              dressCell->txtName.Get(), dressCell->useText.Get()})
            ExpectGlyphs(image, label);
        EXPECT_FALSE(Logged("has no glyph"));
        if (::testing::Test::HasFailure())
            session->SaveScreenshot("/tmp/petaltown-dresses-" + std::string(locale) + ".png");
        // The popup is closed before it is opened again with the other contents type.
        contents->Close();
        engine::Runtime::RunFrames(40);

        // Her stories: the owned one open, its picture drawn.
        contents->Open(kLily, UIStaffContentsPopup::contentsType::Story, nullptr);
        image = Capture(40);
        auto* storyRow = dynamic_cast<UIStaffStoryScrollerRow*>(
            contents->storyScroller->uiStaffStoryScrollerController->scroller->GetCellViewAtDataIndex(0));
        ASSERT_NE(storyRow, nullptr);
        ExpectGlyphs(image, contents->titleText.Get());
        // The first story was added to the save, so its lock must be hidden.
        EXPECT_FALSE(storyRow->cells[0]->LockImage->activeSelf());
        const PixelBox storyIcon = BoxOf(*storyRow->cells[0]->icon->rectTransform(), image.height);
        // The picture has to fill more than a twentieth of its box: over 500 pixels for an area of
        // 10000.
        EXPECT_GT(GlyphPixels(image, storyIcon), storyIcon.Area() / 20) << "the open story's picture is drawn";
        if (::testing::Test::HasFailure())
            session->SaveScreenshot("/tmp/petaltown-stories-" + std::string(locale) + ".png");
        contents->Close();
        engine::Runtime::RunFrames(40);

        // Closes the panels from the top down and lets frames run before the canvas is destroyed.
        // The extra step then passes before the next language builds a canvas of the same name.
        staff->Close();
        panel->Close();
        engine::Runtime::RunFrames(40);
        engine::GameObject::Destroy(canvas);
        engine::Runtime::Step();
    }
}

} // namespace
