/*
 * Places the kit's pressable parts together in one window of the running game and clicks each with
 * the mouse. The window is built in a batch, hidden, filled with items and then opened as a panel,
 * so the clicks pass through the same opening and raycasting as in play. Listeners record what
 * each part reports, which shows that a click arrived at the right control with the right data.
 */
#include "ui/PlayUITestFixture.h"

#include "game/ui/UIManagedItemButton.h"
#include "game/ui/UIPanelKit.h"
#include "game/ui/UIPriceButton.h"
#include "game/ui/UIReactedItem.h"

#include "engine/core/SpawnBatch.h"

#include <any>
#include <utility>
#include <vector>

namespace {

using UIPanelKitReachTest = PlayUITest;

// The kit's pressable parts inside a window, clicked with the mouse: their pictures and labels never take the
// pointer from the control under them.
TEST_F(UIPanelKitReachTest, EveryPressablePartOfTheKitTakesAMouseClick) {
    LoadWithHub();
    ASSERT_TRUE(RunUntilPlaying());
    engine::GameObject* canvas = FindPath("PlayCanvas");
    ASSERT_NE(canvas, nullptr);
    using Vantor::Localization::LocalizationTable;

    UIPanelKit::Window window;
    Vantor::UI::UIPanel* panel = nullptr;
    UIPanelKit::TabRow tabs;
    UIPanelKit::PriceRow row;
    UIManagedItemButton* item = nullptr;
    UIPanelKit::Counter counter;
    engine::Button* action = nullptr;
    {
        // The panel component and the close link are added inside the batch, so the window wakes
        // complete and not halfway through its construction.
        engine::SpawnBatch batch;
        window =
            UIPanelKit::CreateWindow(canvas, "KitWindow", {960.0f, 1500.0f}, {LocalizationTable::UI, "Popup/Title"});
        panel = window.root->AddComponent<Vantor::UI::UIPanel>();
        UIPanelKit::AttachClose(window, *panel);
        tabs = UIPanelKit::CreateTabRow(window.body,
                                        {{LocalizationTable::UI, "Popup/OK"}, {LocalizationTable::UI, "Popup/Cancel"}},
                                        {300.0f, 120.0f}, 24.0f, {0.0f, 560.0f});
        item = UIPanelKit::CreateItemButton(window.body, "Reward", {240.0f, 300.0f}, {0.0f, 250.0f});
        counter = UIPanelKit::CreateCounter(window.body, "Counter", {420.0f, 120.0f}, {0.0f, 0.0f}, true);
        row = UIPanelKit::CreatePriceRow(window.body, "Price", {600.0f, 150.0f}, {0.0f, -250.0f},
                                         {LocalizationTable::UI, "Popup/OK"});
        action = UIPanelKit::CreateButton(window.body, "Action", {340.0f, 130.0f}, {0.0f, -500.0f},
                                          {LocalizationTable::UI, "Popup/Cancel"}, UIPanelKit::ButtonKind::Second);
    }
    // Hidden again so that Open is what brings the window up. The items below are set while it is
    // inactive and must still be there once it is shown.
    window.root->SetActive(false);
    ASSERT_TRUE(item->SetItem(Managed::Code::Currency, 101, 5));
    ASSERT_TRUE(row.price->SetItem(Managed::Code::Currency, 1, 1));

    std::vector<Managed::Item> items;
    item->onClick.Subscribe([&items](Managed::Item chosen) { items.push_back(chosen); });
    // A price click reports two things: whether the player can pay, and the price itself.
    std::vector<std::pair<bool, Managed::Item>> prices;
    row.price->onClick.Subscribe(
        [&prices](bool available, Managed::Item price) { prices.emplace_back(available, price); });
    int pluses = 0;
    counter.plus->onClick.Subscribe([&pluses] { ++pluses; });
    int actions = 0;
    action->onClick.Subscribe([&actions] { ++actions; });

    panel->Open([](const std::any&) {});
    const std::string body = "PlayCanvas/KitWindow/Frame/Body/";
    // Opening takes time, so clicks wait until the pointer can really reach a part of the body.
    ASSERT_TRUE(RunUntilReachable(body + "Price"));

    // Tab 0 is already on, so only a click on the other tab produces a change that can be seen.
    ASSERT_TRUE(Click(body + "Tabs/Tab 1"));
    EXPECT_FALSE(tabs.tabs[0]->isOn());
    EXPECT_TRUE(tabs.tabs[1]->isOn());
    ASSERT_TRUE(Click(body + "Reward"));
    EXPECT_EQ(items, (std::vector<Managed::Item>{{Managed::Code::Currency, 101, 5}}));
    ASSERT_TRUE(Click(body + "Price"));
    ASSERT_EQ(prices.size(), 1u);
    EXPECT_TRUE(prices[0].first) << "a fresh player can pay one coin";
    ASSERT_TRUE(Click(body + "Counter/Plus"));
    EXPECT_EQ(pluses, 1);
    ASSERT_TRUE(Click(body + "Action"));
    EXPECT_EQ(actions, 1);

    // Reachability is tested here in place of a click: the path must stop being a target for the
    // pointer at all.
    row.price->SetInteractable(false);
    EXPECT_FALSE(Reachable(body + "Price")) << "a price switched off takes no click";
}

} // namespace
