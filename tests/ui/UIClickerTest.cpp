/*
 * Breaks one dropdown button in a different way per row, expects UIClicker to refuse it with the
 * matching reason, then puts the button back before the next row. The rows share one live panel
 * and one click counter, so the successful click at the end relies on the undo steps having
 * worked. A second test finds a button by its label, presses it through the returned object and
 * sees the confirm box leave the stack.
 */
#include "ui/MainPanelFixture.h"

#include "game/dev/UIClicker.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <functional>
#include <string>
#include <vector>

namespace {

class UIClickerTest : public MainPanelTest {};

// A widget a player cannot click is refused with the reason naming its path, and no click reaches it; one a player
// can click is pressed at its centre and raises its click once.
TEST_F(UIClickerTest, TheClickerRefusesWhatAPlayerCouldNotClickAndNamesWhy) {
    ASSERT_NO_FATAL_FAILURE(StartPlay());
    const std::string button = Path("DropdownMenu/Button");
    engine::GameObject* widget = FindPath(button);
    ASSERT_NE(widget, nullptr);
    auto* rect = widget->GetComponent<engine::RectTransform>();
    auto* selectable = widget->GetComponent<engine::Selectable>();
    ASSERT_NE(selectable, nullptr);
    // Declared before the subscription that captures it by reference, so it is destroyed after it.
    int clicks = 0;
    engine::Subscription counted(widget->GetComponent<engine::Button>()->onClick, [&clicks] { ++clicks; });
    // Read before a row moves the button, so the off-screen row can restore the exact position.
    const engine::Vector2 home = rect->anchoredPosition();

    struct Case {
        const char* what;
        std::string path;
        std::function<void()> set;
        std::function<void()> undo;
        UIClicker::Refusal refusal;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"a path that names nothing", Path("DropdownMenu/Nothing"), [] {}, [] {}, UIClicker::Refusal::Missing,
         "no widget at " + Path("DropdownMenu/Nothing")},
        {"a hidden button", button, [widget] { widget->SetActive(false); }, [widget] { widget->SetActive(true); },
         UIClicker::Refusal::Hidden, button + " is hidden"},
        {"a button whose panel is hidden", button, [] { FindPath(kPanel)->SetActive(false); },
         [] { FindPath(kPanel)->SetActive(true); }, UIClicker::Refusal::Hidden, button + " is hidden"},
        {"a disabled button", button, [selectable] { selectable->SetInteractable(false); },
         [selectable] { selectable->SetInteractable(true); }, UIClicker::Refusal::Disabled, button + " is disabled"},
        {"a button moved off the screen", button,
         [rect, home] {
             // Only x changes, so the button stays active and interactable, and its position is
             // the one thing left to refuse.
             rect->SetAnchoredPosition({home.x - 20000.0f, home.y});
         },
         [rect, home] { rect->SetAnchoredPosition(home); }, UIClicker::Refusal::OffScreen, button + " is off screen"},
        {"a button under an open panel", button,
         [] {
             Hub().OpenOption(nullptr);
             RunTransition();
         },
         [] {
             Hub().CloseAll();
             RunTransition();
         },
         UIClicker::Refusal::Covered, button + " is covered by PlayCanvas/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.set();
        const UIClicker::Reach reach = UIClicker::Click(c.path);
        EXPECT_EQ(reach.refusal, c.refusal) << UIClicker::RefusalName(reach.refusal) << ": " << reach.reason;
        // rfind with position 0 can match only at the start, so this is a prefix test. The covered
        // row needs it: its expected reason stops at "PlayCanvas/" and leaves the covering widget
        // open.
        EXPECT_EQ(reach.reason.rfind(c.reason, 0), 0u) << reach.reason;
        EXPECT_EQ(clicks, 0);
        c.undo();
    }
    const UIClicker::Reach reach = UIClicker::Click(button);
    EXPECT_TRUE(reach) << reach.reason;
    EXPECT_EQ(clicks, 1);
}

// A button found by the label it shows is the button itself, so a click on it is the button's click.
TEST_F(UIClickerTest, TheClickerFindsAButtonByItsLabel) {
    ASSERT_NO_FATAL_FAILURE(StartPlay());
    Hub().OpenConfirm("Sell the old stand?", "Stand", "Sell", "Keep", nullptr);
    RunTransition();
    // Another text given to the box also starts with "Sell", so a match on part of a text could
    // return the wrong object.
    engine::GameObject* sell = UIClicker::FindByText("PlayCanvas", "Sell");
    ASSERT_NE(sell, nullptr);
    EXPECT_NE(sell->GetComponent<engine::Button>(), nullptr) << UIClicker::PathOf(sell);
    EXPECT_EQ(UIObjectPath::Find(UIClicker::PathOf(sell)), sell);
    EXPECT_TRUE(UIClicker::Click(sell));
    RunTransition();
    EXPECT_EQ(Hub().NumberOpenPanels(), 0);
    EXPECT_EQ(UIClicker::FindByText("PlayCanvas", "no such label"), nullptr);
}

} // namespace
