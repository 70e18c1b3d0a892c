/*
 * Exercises the item widget and its button variant on a bare test canvas. An item given as code,
 * id and amount is looked up as a table row, and the tests read back the icon, name and amount
 * text that row and amount produce. Colour tests read the drawn result only after running the
 * clock, because tints fade over time. Several tests change state behind the widget's back (the
 * caller's item, the language, the button) to pin down what it copies, follows or rereads when
 * shown.
 */
#include "ui/UIWidgetTestFixture.h"

#include "game/ui/UIManagedItem.h"
#include "game/ui/UIManagedItemButton.h"
#include "game/ui/UIPanelKit.h"
#include "game/ui/UIStyle.h"

#include "engine/core/SpawnBatch.h"
#include "engine/localization/Localization.h"
#include "engine/ui/RichText.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using UIManagedItemTest = UIWidgetTest;

// Compares channel by channel, alpha included, so a single channel off by the tolerance or more is
// a mismatch. The slack absorbs rounding in fades and in colours carried by rich text.
bool Near(engine::Color a, engine::Color b, float tolerance = 0.01f) {
    return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance && std::fabs(a.b - b.b) < tolerance &&
           std::fabs(a.a - b.a) < tolerance;
}

TEST_F(UIManagedItemTest, AmountsAreGroupedByThousandsUnlessTheWidgetSwitchesGroupingOff) {
    UIManagedItem* widget = UIPanelKit::CreateItem(canvas, "Item", {200.0f, 260.0f});
    struct Case {
        std::int64_t value;
        bool showComma;
        const char* shown;
    };
    // The edges are 999, which needs no separator, and 1000, the first that does. A minus sign is
    // not counted as a digit: -1500 becomes "-1,500".
    for (const Case& c : std::vector<Case>{{1234567, true, "1,234,567"},
                                           {1234567, false, "1234567"},
                                           {0, true, "0"},
                                           {999, true, "999"},
                                           {1000, true, "1,000"},
                                           {-1500, true, "-1,500"},
                                           {-1500, false, "-1500"}}) {
        // The flag goes first so that the text SetAmount writes is already formed under it.
        widget->showComma = c.showComma;
        widget->SetAmount(c.value);
        EXPECT_EQ(widget->txtAmount->text(), c.shown) << c.value << (c.showComma ? " grouped" : " plain");
    }
    // The text overload shows its argument as it stands, with no number formatting.
    widget->SetAmount(std::string("MAX"));
    EXPECT_EQ(widget->txtAmount->text(), "MAX");
}

TEST_F(UIManagedItemTest, SettingAnItemShowsItsRowAndKeepsACopyOfTheItem) {
    UIManagedItem* widget =
        UIPanelKit::CreateItem(canvas, "Item", {200.0f, 300.0f}, {}, UIPanelKit::ItemLayout::Stacked, true);
    Managed::Item given{Managed::Code::Currency, kGem, 25000};
    ASSERT_TRUE(widget->SetItem(given));
    // Altering the caller's item after the call tells a copy from a reference: the widget must
    // still hold 25000, not 1.
    given.amount = 1;

    ASSERT_NE(widget->TableUnit(), nullptr);
    EXPECT_EQ(widget->TableUnit()->id, kGem);
    EXPECT_EQ(widget->Item(), (Managed::Item{Managed::Code::Currency, kGem, 25000})) << "the caller's item is copied";
    EXPECT_EQ(widget->icon->sprite(), widget->TableUnit()->icon);
    EXPECT_EQ(widget->txtName->text(), widget->TableUnit()->localName.GetLocalizedString());
    EXPECT_EQ(widget->txtAmount->text(), "25,000");

    // A name-less widget shows the rest of the item and ignores the name.
    UIManagedItem* plain = UIPanelKit::CreateItem(canvas, "Plain", {200.0f, 260.0f});
    // Without the stacked layout and the name flag the kit builds no name text, so SetItem has to
    // cope with an empty txtName.
    EXPECT_FALSE(plain->txtName);
    ASSERT_TRUE(plain->SetItem(Managed::Code::Currency, kCoin, 7));
    EXPECT_EQ(plain->txtAmount->text(), "7");
}

TEST_F(UIManagedItemTest, AShownNameFollowsAChangeOfLanguage) {
    UIManagedItem* widget =
        UIPanelKit::CreateItem(canvas, "Item", {200.0f, 300.0f}, {}, UIPanelKit::ItemLayout::Stacked, true);
    ASSERT_TRUE(widget->SetItem(Managed::Code::Currency, kCoin, 1));
    // The list ends with "en" so that the text saved below is the English one.
    for (const char* locale : {"ko", "zh-Hans", "id-ID", "en"}) {
        ASSERT_TRUE(engine::Localization::SetSelectedLocale(locale)) << locale;
        EXPECT_EQ(widget->txtName->text(), engine::Localization::GetLocalizedString("Model", "Currency/1/Name"))
            << locale;
    }
    const std::string english = widget->txtName->text();
    // The language changes while the widget is inactive, so its old text must stay until it is
    // shown again.
    widget->gameObject().SetActive(false);
    ASSERT_TRUE(engine::Localization::SetSelectedLocale("ko"));
    EXPECT_EQ(widget->txtName->text(), english) << "a hidden widget is redrawn when its panel shows it";
}

TEST_F(UIManagedItemTest, AnItemWithoutARowIsLoggedAndLeavesTheWidgetAsItWas) {
    UIManagedItem* widget =
        UIPanelKit::CreateItem(canvas, "Item", {200.0f, 300.0f}, {}, UIPanelKit::ItemLayout::Stacked, true);
    // A valid item comes first, so there is an icon, a name and an amount that a failed call could
    // wrongly overwrite.
    ASSERT_TRUE(widget->SetItem(Managed::Code::Currency, kCoin, 300));
    const std::string icon = widget->icon->sprite();
    const std::string name = widget->txtName->text();

    // The lookup has to fail before anything is written: the stored item and all three shown parts
    // are compared with their earlier values.
    EXPECT_FALSE(widget->SetItem(Managed::Code::Currency, 999, 5));
    EXPECT_TRUE(Logged("UIManagedItem::SetItem: Can't find item. code(Currency), id(999)"));
    EXPECT_EQ(widget->Item(), (Managed::Item{Managed::Code::Currency, kCoin, 300}));
    EXPECT_EQ(widget->icon->sprite(), icon);
    EXPECT_EQ(widget->txtName->text(), name);
    EXPECT_EQ(widget->txtAmount->text(), "300");
}

TEST_F(UIManagedItemTest, AnItemPresetBeforeTheWidgetWakesShowsItself) {
    UIManagedItem* widget = nullptr;
    {
        // The batch holds back the wake-up until its scope ends. Writing the item field directly
        // draws nothing, so the amount is still empty inside the scope and "4,200" after it.
        engine::SpawnBatch batch;
        widget = UIPanelKit::CreateItem(canvas, "Item", {200.0f, 260.0f});
        widget->item = {Managed::Code::Currency, kGem, 4200};
        EXPECT_EQ(widget->txtAmount->text(), "");
    }
    EXPECT_EQ(widget->txtAmount->text(), "4,200");
    EXPECT_EQ(widget->icon->sprite(), widget->TableUnit()->icon);
}

TEST_F(UIManagedItemTest, OwnedAgainstRequiredIsGreenWhenEnoughAndRedWhenShort) {
    const UIStyle::Colors& colors = UIStyle::Shipped().colors;
    UIManagedItem* widget = UIPanelKit::CreateItem(canvas, "Item", {260.0f, 260.0f});
    struct Case {
        std::int64_t owned;
        std::int64_t required;
        const char* shown;
        bool enough;
    };
    // Owning exactly the required amount counts as enough, which 30/30 pins down. Both sides are
    // grouped separately, as in 15,000/1,200.
    for (const Case& c : std::vector<Case>{{12, 30, "12/30", false},
                                           {30, 30, "30/30", true},
                                           {15000, 1200, "15,000/1,200", true},
                                           {0, 1, "0/1", false}}) {
        widget->SetOwnedAndRequired(c.owned, c.required);
        const engine::Text& text = *widget->txtAmount;
        EXPECT_EQ(text.PlainText(), c.shown);
        const auto& runs = text.Runs();
        // The colour belongs to the owned amount alone, so the text must split into two runs. For
        // 12/30 the first run has the insufficient colour and the second the text's own.
        ASSERT_EQ(runs.size(), 2u) << c.shown;
        EXPECT_TRUE(Near(runs[0].color, c.enough ? colors.enough : colors.insufficient)) << c.shown;
        EXPECT_TRUE(Near(runs[1].color, text.color())) << "the required amount keeps the text's colour";
    }
}

TEST_F(UIManagedItemTest, CrossFadingTintsEveryPartOverTheAmountsOwnColour) {
    UIManagedItem* widget =
        UIPanelKit::CreateItem(canvas, "Item", {200.0f, 300.0f}, {}, UIPanelKit::ItemLayout::Stacked, true);
    ASSERT_TRUE(widget->SetItem(Managed::Code::Currency, kCoin, 10));
    const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    widget->SetAmountColor(red);
    EXPECT_TRUE(Near(widget->GetAmountColor(), red));

    const engine::Color grey{0.5f, 0.5f, 0.5f, 0.5f};
    widget->CrossFadeColor(grey, 0.2f);
    // Running 0.3 seconds passes the end of the 0.2 second fade, so the final tint is read and not
    // one on the way.
    engine::Runtime::RunFor(engine::Runtime::Seconds{0.3});
    // The drawn colour is the own colour times the tint: red (1, 0, 0, 1) by grey (0.5, 0.5, 0.5,
    // 0.5) gives (0.5, 0, 0, 0.5).
    EXPECT_TRUE(Near(widget->txtAmount->DrawColor(), {0.5f, 0.0f, 0.0f, 0.5f}));
    EXPECT_TRUE(Near(widget->txtName->tint(), grey));
    EXPECT_TRUE(Near(widget->icon->tint(), grey));
    EXPECT_TRUE(Near(widget->GetAmountColor(), red)) << "the tint leaves the amount's own colour";
}

TEST_F(UIManagedItemTest, AnItemButtonReportsItsItemAndGreysOutWhenDisabled) {
    UIManagedItemButton* widget = UIPanelKit::CreateItemButton(canvas, "ItemButton", {220.0f, 280.0f});
    std::vector<Managed::Item> clicks;
    widget->onClick.Subscribe([&clicks](Managed::Item item) { clicks.push_back(item); });

    // The button itself accepts this click; it is the widget that holds the event back while it
    // has no item.
    ASSERT_TRUE(widget->btn->Click());
    EXPECT_TRUE(clicks.empty()) << "a widget without an item reports nothing";

    ASSERT_TRUE(widget->SetItem(Managed::Code::Currency, kGem, 50));
    ASSERT_TRUE(widget->btn->Click());
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], (Managed::Item{Managed::Code::Currency, kGem, 50}));

    widget->SetInteractable(false);
    EXPECT_FALSE(widget->Interactable());
    EXPECT_FALSE(widget->btn->Click());
    // The disabled tint fades in as well, so time must pass before the parts are compared with it.
    engine::Runtime::RunFor(engine::Runtime::Seconds{0.3});
    const engine::Color disabled = widget->btn->colors().disabledColor;
    EXPECT_TRUE(Near(widget->txtAmount->tint(), disabled));
    EXPECT_TRUE(Near(widget->icon->tint(), disabled));

    widget->gameObject().SetActive(false);
    // The button is switched on directly while the widget is inactive, bypassing the widget's own
    // SetInteractable. The icon can only return to the normal colour if activation reads the
    // button's state again.
    widget->btn->SetInteractable(true);
    widget->gameObject().SetActive(true);
    engine::Runtime::RunFor(engine::Runtime::Seconds{0.3});
    EXPECT_TRUE(widget->Interactable());
    EXPECT_TRUE(Near(widget->icon->tint(), widget->btn->colors().normalColor))
        << "enabling repaints from the button's state";
}

} // namespace
