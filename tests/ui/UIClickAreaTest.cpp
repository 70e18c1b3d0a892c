/*
 * Checks a click area twice: alone, by handing it a click event directly, and in the loaded scene,
 * where a mouse click has to reach it through the canvas.
 */
#include "ui/PlayUITestFixture.h"
#include "ui/UIWidgetTestFixture.h"

#include "game/ui/UIClickArea.h"
#include "game/ui/UIPanelKit.h"

#include "engine/ui/PointerEventData.h"

#include <string>
#include <vector>

namespace {

using UIClickAreaTest = UIWidgetTest;

TEST_F(UIClickAreaTest, AClickRaisesTheSceneEventBeforeTheCodeCallback) {
    auto* area = Vantor::UI::WidgetFactory::CreateStretched("Area", canvas)->AddComponent<UIClickArea>();
    std::vector<std::string> order;
    engine::PointerEventData click;

    area->OnPointerClick(click);
    EXPECT_TRUE(order.empty()) << "nothing wired, nothing happens";

    area->SetClickCallback([&order] { order.push_back("callback"); });
    area->OnPointerClick(click);
    EXPECT_EQ(order, (std::vector<std::string>{"callback"})) << "no sound and no scene event: the callback still runs";

    // Emptied so the next comparison holds this click alone.
    order.clear();
    area->clickEvent.Subscribe([&order] { order.push_back("event"); });
    // Setting a callback again replaces the first instead of adding to it, so "callback" must not
    // show up. The scene event is raised first.
    area->SetClickCallback([&order] { order.push_back("replaced"); });
    area->OnPointerClick(click);
    EXPECT_EQ(order, (std::vector<std::string>{"event", "replaced"}));
}

using UIClickAreaReachTest = PlayUITest;

TEST_F(UIClickAreaReachTest, AMouseClickOnTheKitsClickAreaReachesItsCallback) {
    LoadWithHub();
    ASSERT_TRUE(RunUntilPlaying());
    engine::GameObject* canvas = FindPath("PlayCanvas");
    ASSERT_NE(canvas, nullptr);
    UIClickArea* area = UIPanelKit::CreateClickArea(canvas, "KitClickArea");
    int calls = 0;
    area->SetClickCallback([&calls] { ++calls; });
    // Waits until the new area can be hit by the pointer, since a click before that would not
    // count.
    ASSERT_TRUE(RunUntilReachable("PlayCanvas/KitClickArea"));
    ASSERT_TRUE(Click("PlayCanvas/KitClickArea"));
    EXPECT_EQ(calls, 1);
}

} // namespace
