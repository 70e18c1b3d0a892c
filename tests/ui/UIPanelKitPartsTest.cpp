/*
 * Builds the panel kit's parts on a bare canvas and checks their behaviour, their layout and the
 * pictures they use. Layout is tested by turning rectangles into world boxes and asking whether
 * one lies inside another or the two keep apart. Behaviour is driven through the controls and the
 * held currency, with events recorded in order. The sprite test needs the asset catalogue loaded
 * first, then checks the style's keys and walks a built window to see what its images really use.
 */
#include "ui/UIWidgetTestFixture.h"

#include "game/ui/UIPanelKit.h"
#include "game/ui/UIPriceButton.h"
#include "game/ui/UIReactedItem.h"

#include "game/ui/UIStyle.h"

#include "engine/assets/Assets.h"
#include "engine/core/Paths.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace {

using UIPanelKitPartsTest = UIWidgetTest;

// The edges of an upright rectangle in world units.
struct Box {
    float left, bottom, right, top;
};

Box BoxOf(const engine::GameObject& object) {
    // Corner 0 is the bottom left and corner 2 the top right, which is enough as long as the
    // rectangle is not rotated.
    const auto corners = engine::RectTransform::Of(object)->GetWorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

// Half a unit of slack on each side keeps rounding from failing parts that lie flush with the
// edge.
bool Inside(const Box& inner, const Box& outer) {
    return inner.left >= outer.left - 0.5f && inner.right <= outer.right + 0.5f &&
           inner.bottom >= outer.bottom - 0.5f && inner.top <= outer.top + 0.5f;
}

// A gap along one axis is enough for two boxes to be apart. Touching edges count as apart, and so
// does an overlap of up to half a unit.
bool Apart(const Box& a, const Box& b) {
    return a.right <= b.left + 0.5f || b.right <= a.left + 0.5f || a.top <= b.bottom + 0.5f || b.top <= a.bottom + 0.5f;
}

std::vector<bool> States(const UIPanelKit::TabRow& row) {
    std::vector<bool> on;
    for (const engine::Toggle* tab : row.tabs)
        on.push_back(tab->isOn());
    return on;
}

TEST_F(UIPanelKitPartsTest, ATabRowKeepsExactlyOneTabOn) {
    using Vantor::Localization::LocalizationTable;
    // Three tabs of 280 with gaps of 24 take 3 * 280 + 2 * 24 = 888 units, and the loop below
    // checks that neighbours do not overlap.
    const UIPanelKit::TabRow row = UIPanelKit::CreateTabRow(canvas,
                                                            {{LocalizationTable::UI, "Popup/Title"},
                                                             {LocalizationTable::UI, "Popup/Close"},
                                                             {LocalizationTable::UI, "Popup/Title"}},
                                                            {280.0f, 120.0f}, 24.0f, {0.0f, 600.0f});
    ASSERT_EQ(row.tabs.size(), 3u);
    EXPECT_EQ(row.tabs[1]->gameObject().Name(), "Tab 1");
    EXPECT_EQ(row.labels[1]->text(), engine::Localization::GetLocalizedString("UI", "Popup/Close"));
    // The first tab is on from the start, without any click.
    EXPECT_EQ(States(row), (std::vector<bool>{true, false, false}));
    for (std::size_t i = 1; i < row.tabs.size(); ++i)
        EXPECT_TRUE(Apart(BoxOf(row.tabs[i - 1]->gameObject()), BoxOf(row.tabs[i]->gameObject())));
    for (engine::GameObject* badge : row.badges)
        EXPECT_FALSE(badge->activeSelf()) << "marks start hidden";

    // Subscribing only after the row is built keeps the initial selection out of the record.
    std::vector<std::pair<int, bool>> changes;
    for (int i = 0; i < 3; ++i)
        row.tabs[static_cast<std::size_t>(i)]->onValueChanged.Subscribe(
            [&changes, i](bool on) { changes.emplace_back(i, on); });

    engine::PointerEventData click;
    row.tabs[2]->OnPointerClick(click);
    EXPECT_EQ(States(row), (std::vector<bool>{false, false, true}));
    // The order matters to listeners: the tab going off reports before the one coming on. Tab 1
    // did not change, so it reports nothing.
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, false}, {2, true}}));

    changes.clear();
    row.tabs[2]->OnPointerClick(click);
    EXPECT_EQ(States(row), (std::vector<bool>{false, false, true})) << "the tab that is on cannot be switched off";
    EXPECT_TRUE(changes.empty());

    // Switching on from code must keep the single selection too, not just a click.
    row.tabs[0]->SetIsOn(true);
    EXPECT_EQ(States(row), (std::vector<bool>{true, false, false}));
}

TEST_F(UIPanelKitPartsTest, APriceRowAndACounterKeepTheirPartsInsideAndApart) {
    const UIPanelKit::PriceRow row = UIPanelKit::CreatePriceRow(
        canvas, "Buy", {560.0f, 140.0f}, {0.0f, -300.0f}, {Vantor::Localization::LocalizationTable::UI, "Popup/Title"});
    ASSERT_TRUE(row.price->SetItem(Managed::Code::Currency, kCoin, 1200));
    const Box root = BoxOf(*row.root);
    EXPECT_TRUE(Inside(BoxOf(row.action->gameObject()), root));
    EXPECT_TRUE(Inside(BoxOf(row.price->icon->gameObject()), root));
    EXPECT_TRUE(Inside(BoxOf(row.price->txtAmount->gameObject()), root));
    EXPECT_TRUE(Apart(BoxOf(row.action->gameObject()), BoxOf(row.price->icon->gameObject())));
    EXPECT_TRUE(Apart(BoxOf(row.price->icon->gameObject()), BoxOf(row.price->txtAmount->gameObject())));
    // The note is the one part that lies outside the row's box, so whoever places the row has to
    // leave room below it.
    EXPECT_LE(BoxOf(row.note->gameObject()).top, root.bottom + 0.5f) << "the note sits under the button";
    EXPECT_EQ(row.note->text(), "");

    const UIPanelKit::Counter counter =
        UIPanelKit::CreateCounter(canvas, "Coins", {360.0f, 110.0f}, {0.0f, 800.0f}, true);
    ASSERT_NE(counter.plus, nullptr);
    const Box pill = BoxOf(*counter.root);
    EXPECT_TRUE(Inside(BoxOf(counter.plus->gameObject()), pill));
    EXPECT_TRUE(Inside(BoxOf(counter.item->txtAmount->gameObject()), pill));
    EXPECT_TRUE(Apart(BoxOf(counter.plus->gameObject()), BoxOf(counter.item->txtAmount->gameObject())));
    EXPECT_TRUE(Apart(BoxOf(counter.item->icon->gameObject()), BoxOf(counter.item->txtAmount->gameObject())));

    // Without the last argument the counter has no plus button, so callers must test the pointer
    // before using it.
    const UIPanelKit::Counter bare = UIPanelKit::CreateCounter(canvas, "Gems", {360.0f, 110.0f}, {0.0f, 650.0f});
    EXPECT_EQ(bare.plus, nullptr);
}

TEST_F(UIPanelKitPartsTest, APriceRowsNoteSaysWhatIsMissingUntilThePriceCanBePaid) {
    // The holding is set before the row exists, so the first shortfall has to come from the
    // current amount and not from a change: 1500 - 300 = 1200.
    HoldCurrency(kCoin, 300);
    const UIPanelKit::PriceRow row = UIPanelKit::CreatePriceRow(
        canvas, "Buy", {560.0f, 140.0f}, {}, {Vantor::Localization::LocalizationTable::UI, "Popup/OK"});
    // This is the only call to ShowShortfall. The later texts change by themselves, so the note
    // must keep following both the row's price and the held amount.
    UIPanelKit::ShowShortfall(row);
    EXPECT_EQ(row.note->text(), "") << "nothing priced, nothing missing";

    ASSERT_TRUE(row.price->SetItem(Managed::Code::Currency, kCoin, 1500));
    EXPECT_EQ(row.note->text(), data->Tables()->LocalData().Insufficient(1200));
    EXPECT_NE(row.note->text().find("1,200"), std::string::npos) << row.note->text();
    // One coin short is the last amount that still shows a note; at exactly 1500 the price can be
    // paid and the note empties.
    HoldCurrency(kCoin, 1499);
    EXPECT_EQ(row.note->text(), data->Tables()->LocalData().Insufficient(1));
    HoldCurrency(kCoin, 1500);
    EXPECT_EQ(row.note->text(), "");
}

// Every picture the kit's parts draw with is drawn by the art map, so no part shows a placeholder plate.
TEST_F(UIPanelKitPartsTest, EverySpriteOfTheKitIsAPictureOfTheCatalogue) {
    // The lookups below read the global catalogue, so it has to be loaded before the first Find.
    ASSERT_TRUE(engine::Assets::LoadCatalogue(engine::Paths::Content("engine/catalogue.json")));
    const UIStyle::Sprites& sprites = UIStyle::Shipped().sprites;
    // The style's keys are checked directly, so one that no part built below happens to draw is
    // still covered.
    for (const std::string& key : {sprites.window, sprites.ribbon, sprites.button, sprites.card, sprites.tab,
                                   sprites.pill, sprites.chip, sprites.badge, sprites.plus}) {
        const engine::AssetEntry* entry = engine::Assets::Catalogue().Find(key);
        ASSERT_NE(entry, nullptr) << key;
        EXPECT_EQ(entry->kind, "ArtSprite") << key;
    }

    using Vantor::Localization::LocalizationTable;
    const UIPanelKit::Window window =
        UIPanelKit::CreateWindow(canvas, "Window", {960.0f, 1400.0f}, {LocalizationTable::UI, "Popup/Title"});
    UIPanelKit::CreateTabRow(window.body, {{LocalizationTable::UI, "Popup/OK"}}, {280.0f, 120.0f}, 24.0f);
    UIPanelKit::CreatePriceRow(window.body, "Price", {520.0f, 140.0f}, {0.0f, -300.0f},
                               {LocalizationTable::UI, "Popup/OK"}, true);
    UIPanelKit::CreateItemButton(window.body, "Item", {220.0f, 280.0f}, {0.0f, 300.0f});
    UIPanelKit::CreateCounter(window.body, "Counter", {360.0f, 110.0f}, {0.0f, 500.0f}, true);
    UIPanelKit::CreateButton(window.body, "Go", {340.0f, 120.0f}, {0.0f, -500.0f}, {LocalizationTable::UI, "Popup/OK"},
                             UIPanelKit::ButtonKind::Second);
    // Counts the images found, because a walk that met none would otherwise pass without checking
    // anything.
    int pictures = 0;
    // An explicit stack walks the tree from the window's root: each object taken off puts its
    // children on, so parts nested at any depth are reached.
    std::vector<engine::GameObject*> open{window.root};
    while (!open.empty()) {
        engine::GameObject* object = open.back();
        open.pop_back();
        for (engine::GameObject* child : object->Children())
            open.push_back(child);
        // Objects without an image, and images without a sprite, have no key to look up. Their
        // children were already pushed, so skipping them loses nothing.
        const auto* image = object->GetComponent<engine::Image>();
        if (image == nullptr || !image->HasSprite())
            continue;
        ++pictures;
        const engine::AssetEntry* entry = engine::Assets::Catalogue().Find(image->sprite());
        EXPECT_TRUE(entry != nullptr && entry->kind == "ArtSprite") << object->Name() << ": " << image->sprite();
    }
    EXPECT_GE(pictures, 8);
}

} // namespace
