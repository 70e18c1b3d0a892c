/*
 * Assembles one window from the UIPanelKit pieces in each of four languages, fills it with known
 * amounts and checks the captured image. The widgets are made inside a spawn batch, filled while
 * the window is inactive, then shown through the window's panel and captured. Expected shortfalls
 * are derived from the coins the save holds, read once before the loop. The canvas serves all
 * languages, while the window is rebuilt for each one. Texts are compared as strings; colour and
 * presence of glyphs are judged by counting pixels.
 */
#include "PixelBoxes.h"
#include "WindowTestFixture.h"

#include "game/data/AppDataManager.h"
#include "game/ui/UIManagedItem.h"
#include "game/ui/UIPanelKit.h"
#include "game/ui/UIPriceButton.h"
#include "game/ui/UIReactedItem.h"
#include "game/ui/UIStyle.h"

#include "engine/core/SpawnBatch.h"
#include "engine/localization/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "vantor/UI/UIPanel.h"
#include "vantor/UI/WidgetFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Vantor::Localization::LocalizationTable;

// Every item and price in this test is an amount of this one currency, so they can all be compared
// with the single coin count read from the save.
constexpr int kCoin = 1;

// Adds a count of red pixels to the window fixture, which lets the test tell a shortfall from an
// ordinary amount by what was drawn and not by the label's settings.
class UIItemWidgetsScreenshotTest : public WindowTest {
protected:
    // Pixels of the label's box that are plainly red: the colour of an amount the player is short of.
    static int RedPixels(const engine::PixelImage& image, const engine::Text& label) {
        const PixelBox b = BoxOf(*label.rectTransform(), image.height);
        int red = 0;
        // Both edges belong to the box: with left 10 and right 12, three columns are counted.
        for (int y = b.top; y <= b.bottom; ++y)
            for (int x = b.left; x <= b.right; ++x) {
                const uint32_t p = image.At(x, y);
                // All three limits must hold. A pixel of 230, 60, 50 counts; white fails on green
                // and blue, black fails on red, and a glyph edge blended into a light background
                // may drop out, so the count is lower than the glyph's full area.
                if (Red(p) > 170 && Green(p) < 110 && Blue(p) < 110)
                    ++red;
            }
        return red;
    }
};

// A window of the kit with its tabs, a reward item, an owned-against-required amount, a counter and two price rows
// (one the player cannot pay), drawn in every language: every label shows glyphs, the short price and the short
// amount are red, the affordable price is not, and every frame and button is a drawn picture.
TEST_F(UIItemWidgetsScreenshotTest, PriceRowsItemsAndCountersAreDrawnInEveryLanguage) {
    OpenWindow();
    ASSERT_TRUE(engine::Localization::Initialize());
    AppDataManager* data = AppDataManager::CreateFromContent();
    ASSERT_TRUE(data->Initialize());
    const std::int64_t coins = data->GetCollectedAmount(Managed::Code::Currency, kCoin);
    // The paid row costs 300, so the save must hold more than that for the row to be affordable.
    ASSERT_GT(coins, 300);
    engine::GameObject* canvas = Vantor::UI::WidgetFactory::CreateScreenCanvas("KitCanvas", 10);

    for (const char* locale : {"en", "ko", "id-ID", "zh-Hans"}) {
        SCOPED_TRACE(locale);
        ASSERT_TRUE(engine::Localization::SetSelectedLocale(locale) ||
                    engine::Localization::SelectedLocale() == locale);
        logLines.clear();

        // Declared ahead of the inner block because the widgets are created in there but filled
        // and checked after it ends.
        UIPanelKit::Window window;
        Vantor::UI::UIPanel* panel = nullptr;
        UIPanelKit::TabRow tabs;
        UIManagedItem* reward = nullptr;
        UIManagedItem* material = nullptr;
        UIPanelKit::Counter counter;
        UIPanelKit::PriceRow shortRow;
        UIPanelKit::PriceRow paidRow;
        {
            // Lives until the closing brace, so the whole widget tree is made within one batch and
            // no amounts are set until it is over.
            engine::SpawnBatch batch;
            window = UIPanelKit::CreateWindow(canvas, "KitWindow", {960.0f, 1500.0f},
                                              {LocalizationTable::UI, "Popup/NotReady/Title"});
            // The panel sits on the window's root, so opening and closing it acts on the whole
            // window; AttachClose needs it to exist already.
            panel = window.root->AddComponent<Vantor::UI::UIPanel>();
            UIPanelKit::AttachClose(window, *panel);
            tabs = UIPanelKit::CreateTabRow(
                window.body, {{LocalizationTable::UI, "Popup/OK"}, {LocalizationTable::UI, "Popup/Cancel"}},
                {300.0f, 120.0f}, 24.0f, {0.0f, 560.0f});
            reward = UIPanelKit::CreateItem(window.body, "Reward", {300.0f, 380.0f}, {-200.0f, 260.0f},
                                            UIPanelKit::ItemLayout::Stacked, true);
            material = UIPanelKit::CreateItem(window.body, "Material", {300.0f, 300.0f}, {200.0f, 220.0f});
            counter = UIPanelKit::CreateCounter(window.body, "Counter", {420.0f, 120.0f}, {0.0f, -20.0f}, true);
            shortRow = UIPanelKit::CreatePriceRow(window.body, "ShortPrice", {600.0f, 150.0f}, {0.0f, -220.0f},
                                                  {LocalizationTable::UI, "Popup/OK"});
            paidRow = UIPanelKit::CreatePriceRow(window.body, "PaidPrice", {600.0f, 150.0f}, {0.0f, -480.0f},
                                                 {LocalizationTable::UI, "Popup/OK"});
            // Called before the row has a price; the note's text is checked only after SetItem has
            // given it one above the coins held.
            UIPanelKit::ShowShortfall(shortRow);
        }
        // Kept inactive while the items are filled; Open brings the window up for the capture.
        window.root->SetActive(false);
        ASSERT_TRUE(reward->SetItem(Managed::Code::Currency, kCoin, 12500));
        ASSERT_TRUE(material->SetItem(Managed::Code::Currency, kCoin, 30));
        // Comes after SetItem so that the label ends up with the pair and not the plain 30. Owning
        // 12 of 30 is a shortfall, which the red check below relies on.
        material->SetOwnedAndRequired(12, 30);
        ASSERT_TRUE(counter.item->SetItem(Managed::Code::Currency, kCoin, 1234567));
        // Short by exactly 1200 whatever the save holds: with 5000 coins the price is 6200, and
        // 6200 less 5000 gives the 1200 expected in the note.
        ASSERT_TRUE(shortRow.price->SetItem(Managed::Code::Currency, kCoin, coins + 1200));
        ASSERT_TRUE(paidRow.price->SetItem(Managed::Code::Currency, kCoin, 300));
        panel->Open([](const std::any&) {});
        const engine::PixelImage image = Capture(40);

        EXPECT_EQ(reward->txtAmount->text(), "12,500");
        EXPECT_EQ(counter.item->txtAmount->text(), "1,234,567");
        // Compared with the table's own sentence for 1200, because the wording changes with the
        // language.
        EXPECT_EQ(shortRow.note->text(), data->Tables()->LocalData().Insufficient(1200));
        std::vector<engine::Text*> labels{window.title,
                                          tabs.labels[0],
                                          tabs.labels[1],
                                          reward->txtName.Get(),
                                          reward->txtAmount.Get(),
                                          material->txtAmount.Get(),
                                          counter.item->txtAmount.Get(),
                                          shortRow.action,
                                          shortRow.price->txtAmount.Get(),
                                          shortRow.note,
                                          paidRow.price->txtAmount.Get()};
        for (engine::Text* label : labels) {
            ASSERT_NE(label, nullptr);
            SCOPED_TRACE(label->gameObject().Name() + " \"" + label->PlainText() + "\"");
            const PixelBox t = BoxOf(*label->rectTransform(), image.height);
            // An empty box would leave no pixels to count and make the limits below meaningless.
            ASSERT_GT(t.right, t.left);
            ASSERT_GT(t.bottom, t.top);
            const int glyphs = GlyphPixels(image, t);
            // The limits scale with the box: one of 10,000 pixels needs more than 50 glyph pixels
            // and fewer than 5,000. The lower one catches missing text, the upper one a box filled
            // with a solid block.
            EXPECT_GT(glyphs, t.Area() / 200) << "the label's glyphs are drawn";
            EXPECT_LT(glyphs, t.Area() / 2);
        }
        EXPECT_GT(RedPixels(image, *shortRow.price->txtAmount), 20) << "the price the player cannot pay is red";
        // Zero is strict: a single red pixel anywhere in the label's box fails, even one belonging
        // to the background.
        EXPECT_EQ(RedPixels(image, *paidRow.price->txtAmount), 0) << "the price the player can pay is not";
        EXPECT_GT(RedPixels(image, *material->txtAmount), 10) << "the amount owned is red when short";

        // The frame's picture tinted by the panel's colour: between the parts the body shows that colour.
        const PixelBox body = BoxOf(*engine::RectTransform::Of(*window.body), image.height);
        // Sampled 6 pixels inside the body's left edge at half its height; a body from row 200 to
        // row 1000 is read at row 600.
        EXPECT_TRUE(Near(image.At(body.left + 6, (body.top + body.bottom) / 2), UIStyle::Shipped().colors.panel, 6));
        EXPECT_FALSE(Logged("draws no picture")) << "every frame and button is drawn by the art map";
        EXPECT_FALSE(Logged("has no glyph"));
        if (::testing::Test::HasFailure())
            session->SaveScreenshot("/tmp/petaltown-kit-" + std::string(locale) + ".png");

        panel->Close();
        engine::Runtime::RunFrames(40);
        // Only the window goes; the canvas stays for the next language.
        engine::GameObject::Destroy(window.root);
        engine::Runtime::Step();
    }
}

} // namespace
