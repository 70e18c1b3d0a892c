#include "WindowTestFixture.h"

#include "game/data/AppDataManager.h"
#include "game/scenes/PlaySceneBuilder.h"
#include "game/scenes/PlaySceneMain.h"
#include "game/scenes/world/WorldManager.h"
#include "game/tables/AppDefines.h"
#include "game/tables/TableContainer.h"

#include "engine/camera/Camera.h"
#include "engine/core/SceneManager.h"
#include "engine/localization/Localization.h"
#include "engine/sdl/Renderer.h"
#include "vantor/UI/CommonUIManager.h"
#include "vantor/UI/UIConfirmPanel.h"
#include "vantor/UI/UILoadingPanel.h"

#include <gtest/gtest.h>

#include <initializer_list>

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

    // The share of a coarse grid over the picture that has one of the colours.
    static double ShareNear(const engine::PixelImage& image, std::initializer_list<engine::Color> colors,
                            int tolerance = 3) {
        int near = 0, all = 0;
        for (int y = 5; y < image.height; y += 50)
            for (int x = 5; x < image.width; x += 50, ++all)
                for (const engine::Color& color : colors)
                    if (Near(image.At(x, y), color, tolerance)) {
                        ++near;
                        break;
                    }
        return all == 0 ? 0.0 : static_cast<double>(near) / all;
    }
};

TEST_F(PlaySceneScreenshotTest, TheFlowerShopShowsOnceTheSceneHasFadedIn) {
    // The scene starts behind the opaque fader (the load itself happens at the end of the first frame).
    const engine::PixelImage covered = Capture(2);
    EXPECT_TRUE(AllNear(covered, engine::Color::Black()));

    ASSERT_TRUE(engine::Runtime::RunUntil(
        [] { return PlaySceneMain::Instance() != nullptr && PlaySceneMain::Instance()->IsOnPlaying(); }, 600));
    EXPECT_EQ(WorldManager::Instance()->CurrentArea(), Managed::AreaCode::FlowerShop);
    EXPECT_FLOAT_EQ(engine::Camera::Main()->orthographicSize(), 10.0f)
        << "the 10 by 20 view of one area fits the tall screen";

    // After the one-second fade the fader and the loading panel are gone: the flower shop's ground fills the view
    // (its floor's two tiles, content/art/art.json, with the counter, shelves and stands drawn over parts of it).
    engine::Runtime::RunFor(Seconds(1.5));
    const engine::PixelImage shown = Capture(2);
    ASSERT_GT(shown.width, 0);
    const engine::Color tile{0xF3 / 255.0f, 0xE3 / 255.0f, 0xCF / 255.0f, 1.0f};
    const engine::Color otherTile{0xE9 / 255.0f, 0xD3 / 255.0f, 0xBA / 255.0f, 1.0f};
    EXPECT_GT(ShareNear(shown, {tile, otherTile}, 14), 0.5);
    EXPECT_LT(ShareNear(shown, {session->GetRenderer()->ClearColor()}), 0.05);
    EXPECT_FALSE(CommonUIManager::Instance()->loading.Get()->gameObject().activeSelf());
}

// The play scene loaded first on data whose tables fail their checks.
class PlaySceneStartFailureScreenshotTest : public PlaySceneScreenshotTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        engine::Localization::Initialize();
        OpenWindow();
        AppDataManager::CreateFromContent()->Tables()->Currency().list.push_back(nullptr);
        PlaySceneBuilder::Register();
        ASSERT_TRUE(engine::SceneManager::LoadScene(AppDefines::SCENE_PLAY));
    }
};

TEST_F(PlaySceneStartFailureScreenshotTest, TheNoticeOfAFailedStartIsDrawnOverTheFader) {
    ASSERT_TRUE(engine::Runtime::RunUntil(
        [] {
            PlaySceneMain* main = PlaySceneMain::Instance();
            Vantor::UI::UIConfirmPanel* notice = main != nullptr ? main->startFailedNotice.Get() : nullptr;
            return notice != nullptr && notice->isActiveAndEnabled() && !notice->IsOnMoving();
        },
        600));
    // The box and its quit button on the black of the fader, which still covers the world that never loaded.
    const engine::PixelImage shown = Capture(2);
    ASSERT_GT(shown.width, 0);
    const engine::Color box{0.98f, 0.96f, 0.92f, 1.0f};
    const engine::Color button{0.36f, 0.66f, 0.42f, 1.0f};
    EXPECT_GT(ShareNear(shown, {box}), 0.15);
    int buttonPixels = 0;
    for (int y = shown.height / 2; y < shown.height * 3 / 4; y += 4)
        for (int x = 2; x < shown.width; x += 4)
            buttonPixels += Near(shown.At(x, y), button) ? 1 : 0;
    EXPECT_GT(buttonPixels, 200) << "the quit button, below the text";
    EXPECT_TRUE(Near(shown.At(5, 5), engine::Color::Black()));
    EXPECT_TRUE(Near(shown.At(shown.width - 5, shown.height - 5), engine::Color::Black()));
}

} // namespace
