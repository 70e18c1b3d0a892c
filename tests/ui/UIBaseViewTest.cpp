/*
 * Checks that showing and hiding a view switches its game object, and with it the enable and
 * disable callbacks. A small view counts those callbacks and keeps the arguments it was shown
 * with.
 */
#include "engine/EngineTestFixture.h"

#include "game/ui/UIItemBaseView.h"

#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

namespace {

// A view that counts how long it was enabled, as a view's subscriptions would.
class CountingView : public UIItemBaseView {
public:
    using UIItemBaseView::Show;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    void Show(Managed::AreaCode areaCode, int focusID) override {
        // The base call does the switching on; this override only records its arguments.
        UIBaseView::Show();
        shownArea = areaCode;
        focused = focusID;
    }
    int enables = 0;
    int disables = 0;
    Managed::AreaCode shownArea = Managed::AreaCode::None;
    int focused = 0;
};

using UIBaseViewTest = EngineTest;

TEST_F(UIBaseViewTest, ShowAndHideSwitchTheViewAndItsSubscriptions) {
    engine::GameObject* object = engine::GameObject::Create("View");
    auto* view = object->AddComponent<CountingView>();
    // Adding the component may already have enabled it, so the view is hidden first and the counts
    // are compared with values taken just before each step.
    view->Hide();
    EXPECT_FALSE(object->activeSelf());
    const int enables = view->enables;
    view->Show(Managed::AreaCode::FlowerShop, 7);
    EXPECT_TRUE(object->activeInHierarchy());
    EXPECT_EQ(view->enables, enables + 1);
    EXPECT_EQ(view->shownArea, Managed::AreaCode::FlowerShop);
    EXPECT_EQ(view->focused, 7);
    const int disables = view->disables;
    view->Hide();
    EXPECT_EQ(view->disables, disables + 1);
}

} // namespace
