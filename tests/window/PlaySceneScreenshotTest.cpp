#include "WindowTestFixture.h"

#include "game/scenes/PlaySceneBuilder.h"
#include "game/scenes/PlaySceneMain.h"
#include "game/scenes/world/WorldManager.h"
#include "game/tables/AppDefines.h"

#include "engine/camera/Camera.h"
#include "engine/core/SceneManager.h"
#include "engine/localization/Localization.h"
#include "engine/sdl/Renderer.h"
#include "vantor/UI/CommonUIManager.h"
#include "vantor/UI/UILoadingPanel.h"

#include <gtest/gtest.h>

namespace {

using Seconds = engine::Runtime::Seconds;

class PlaySceneScreenshotTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        engine::Localization::Initialize();
        OpenWindow();
        PlaySceneBuilder::Register();
        ASSERT_TRUE(engine::SceneManager::LoadScene(AppDefines::SCENE_PLAY));
    }

    // Whether every pixel of a coarse grid over the picture has the colour.
    static bool AllNear(const engine::PixelImage& image, engine::Color color) {
        for (int y = 5; y < image.height; y += 50)
            for (int x = 5; x < image.width; x += 50)
                if (!Near(image.At(x, y), color))
                    return false;
        return true;
    }
};

TEST_F(PlaySceneScreenshotTest, TheFlowerShopShowsOnceTheSceneHasFadedIn) {
    // The scene starts behind the opaque fader (the load itself happens at the end of the first frame).
    const engine::PixelImage covered = Capture(2);
    EXPECT_TRUE(AllNear(covered, engine::Color::Black()));

    ASSERT_TRUE(engine::Runtime::RunUntil(
        [] { return PlaySceneMain::Instance() != nullptr && PlaySceneMain::Instance()->IsOnPlaying(); }, 600));
    EXPECT_EQ(WorldManager::Instance()->CurrentArea(), Managed::AreaCode::FlowerShop);
    EXPECT_FLOAT_EQ(engine::Camera::Main()->orthographicSize(), 8.0f) << "the 8 by 16 view fits the tall screen";

    // After the one-second fade the fader and the loading panel are gone: nothing covers the flower shop, whose
    // ground has no art yet, so the picture is the clear colour throughout.
    engine::Runtime::RunFor(Seconds(1.5));
    const engine::PixelImage shown = Capture(2);
    ASSERT_GT(shown.width, 0);
    EXPECT_TRUE(AllNear(shown, session->GetRenderer()->ClearColor()));
    EXPECT_FALSE(CommonUIManager::Instance()->loading.Get()->gameObject().activeSelf());
}

} // namespace
