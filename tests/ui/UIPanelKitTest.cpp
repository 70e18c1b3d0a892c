/*
 * Opens a kit window in the running game, measures its parts on screen and closes it with its own
 * button. Construction happens in a batch, then the window is hidden so that the panel's Open can
 * show it. Boxes are measured only once the close button is reachable, and the close is followed
 * through its transition to the hidden state.
 */
#include "ui/PlayUITestFixture.h"

#include "game/ui/UIPanelKit.h"

#include "engine/core/SpawnBatch.h"
#include "engine/ui/RectTransform.h"

#include <any>
#include <vector>

namespace {

using UIPanelKitTest = PlayUITest;

struct ScreenBox {
    float left, bottom, right, top;
};

// Screen corners are used here, so the half unit of slack in the helpers below is measured on
// screen after the canvas has been scaled.
ScreenBox BoxOf(engine::GameObject* object) {
    const auto corners = object->GetComponent<engine::RectTransform>()->GetScreenCorners();
    return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

bool Inside(const ScreenBox& inner, const ScreenBox& outer) {
    return inner.left >= outer.left - 0.5f && inner.right <= outer.right + 0.5f &&
           inner.bottom >= outer.bottom - 0.5f && inner.top <= outer.top + 0.5f;
}

bool Apart(const ScreenBox& a, const ScreenBox& b) {
    // Being clear of each other on one axis is enough; parts that just touch also pass.
    return a.right <= b.left + 0.5f || b.right <= a.left + 0.5f || a.top <= b.bottom + 0.5f || b.top <= a.bottom + 0.5f;
}

TEST_F(UIPanelKitTest, AWindowsCloseButtonClosesItsPanelAndItsGridRowFitsTheBody) {
    LoadWithHub();
    ASSERT_TRUE(RunUntilPlaying());
    engine::GameObject* canvas = FindPath("PlayCanvas");
    ASSERT_NE(canvas, nullptr);

    Vantor::UI::UIPanel* panel = nullptr;
    UIPanelKit::Window window;
    std::vector<engine::GameObject*> cells;
    {
        engine::SpawnBatch batch;
        window = UIPanelKit::CreateWindow(canvas, "KitWindow", {960.0f, 1400.0f},
                                          {Vantor::Localization::LocalizationTable::UI, "Popup/Title"});
        panel = window.root->AddComponent<Vantor::UI::UIPanel>();
        // The close button is tied to the panel added one line earlier, so the component has to
        // exist first.
        UIPanelKit::AttachClose(window, *panel);
        // Four cells of 190 and three gaps of 20 take 4 * 190 + 3 * 20 = 820 units, which has to
        // fit the body of a window 960 wide.
        cells = UIPanelKit::CreateGridRow(window.body, 4, {190.0f, 240.0f}, 20.0f);
    }
    // The window must start hidden for Open to have something to show.
    window.root->SetActive(false);

    EXPECT_EQ(window.title->text(), engine::Localization::GetLocalizedString("UI", "Popup/Title"));
    int closes = 0;
    panel->Open([&closes](const std::any&) { ++closes; });
    // The scene's own notices may lie over the canvas at start: this window is drawn last, on top.
    ASSERT_TRUE(RunUntilReachable("PlayCanvas/KitWindow/Frame/Close"));

    const ScreenBox frame = BoxOf(window.frame);
    EXPECT_TRUE(Inside(BoxOf(&window.title->gameObject()), frame));
    EXPECT_TRUE(Apart(BoxOf(&window.title->gameObject()), BoxOf(&window.close->gameObject())))
        << "the title leaves room for the close button";
    ASSERT_EQ(cells.size(), 4u);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i]->Name(), "Cell " + std::to_string(i));
        EXPECT_TRUE(Inside(BoxOf(cells[i]), BoxOf(window.body)));
        if (i > 0) {
            EXPECT_TRUE(Apart(BoxOf(cells[i - 1]), BoxOf(cells[i])));
        }
    }

    ASSERT_TRUE(Click("PlayCanvas/KitWindow/Frame/Close"));
    // The callback has run once by the time the click returns, while the window itself is only
    // checked as hidden after the closing transition.
    EXPECT_EQ(closes, 1);
    RunTransition();
    EXPECT_FALSE(window.root->activeSelf());
}

} // namespace
