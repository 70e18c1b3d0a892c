#include "WindowTestFixture.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/data/settings/AppSettingContainer.h"
#include "game/objects/drop/DropItemObject.h"
#include "game/objects/drop/FloatingTextObject.h"
#include "game/scenes/PlaySceneBuilder.h"
#include "game/scenes/PlaySceneMain.h"
#include "game/tables/AppDefines.h"
#include "game/tables/SpriteTag.h"

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/localization/Localization.h"
#include "engine/sdl/ScreenMapping.h"
#include "engine/sdl/SyntheticEvents.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Seconds = engine::Runtime::Seconds;

// The game as `make run` plays it with the sample build switched on, in the offscreen window: panels close as a
// run closes them, so the first buyer's card closes and the buyer is called; it buys, the coins fall at the stand,
// and a mouse click on them through the window collects them with the floating text. With PETALTOWN_SHOTS_DIR set,
// the frames before and after the click are kept there as coins.png and collected.png for a person to look at.
class PlaySceneRunningLoopTest : public WindowTest {
protected:
    static constexpr Seconds kDelta{0.1};

    void SetUp() override {
        WindowTest::SetUp();
        engine::Localization::Initialize();
        OpenWindow();
        AppDataManager::CreateFromContent([](AppSettingContainer& settings) { settings.system.sampleBuild = true; });
        PlaySceneBuilder::Register();
        ASSERT_TRUE(engine::SceneManager::LoadScene(AppDefines::SCENE_PLAY));
    }

    static std::vector<DropItemObject*> TouchablePayments() {
        std::vector<DropItemObject*> out;
        for (DropItemObject* drop : engine::FindObjectsOfType<DropItemObject>())
            if (drop->Kind() == DropItem::Kind::Payment && drop->IsTouchableState())
                out.push_back(drop);
        return out;
    }

    // Where a world point shows in the window, in window points from the upper left.
    static engine::Vector2 WindowPointOf(engine::Vector2 world) {
        const engine::Vector3 screen = engine::Camera::Main()->WorldToScreenPoint({world.x, world.y, 0.0f});
        const engine::ScreenMapping mapping =
            engine::ScreenMapping::Fit(540, 1080, engine::Screen::width(), engine::Screen::height());
        return {mapping.boxX + screen.x * mapping.boxWidth / static_cast<float>(mapping.screenWidth),
                mapping.boxY + (static_cast<float>(mapping.screenHeight) - screen.y) * mapping.boxHeight /
                                   static_cast<float>(mapping.screenHeight)};
    }

    void Keep(const std::string& name) {
        const char* shots = std::getenv("PETALTOWN_SHOTS_DIR");
        if (shots == nullptr || *shots == '\0')
            return;
        std::error_code error;
        std::filesystem::copy_file(dir / "frame.png", std::filesystem::path(shots) / name,
                                   std::filesystem::copy_options::overwrite_existing, error);
        EXPECT_FALSE(error) << error.message();
    }
};

TEST_F(PlaySceneRunningLoopTest, ABuyerPaysCoinsAtTheStandAndAClickCollectsThemWithTheFloatingText) {
    ASSERT_TRUE(engine::Runtime::RunUntil(
        [] { return PlaySceneMain::Instance() != nullptr && PlaySceneMain::Instance()->IsOnPlaying(); }, 600));
    // Two minutes of game time at most for the first sale.
    ASSERT_TRUE(engine::Runtime::RunUntil([] { return !TouchablePayments().empty(); }, 1200, kDelta))
        << "a buyer has paid at the stand";
    engine::Runtime::RunFor(Seconds(0.5), kDelta);
    const std::vector<DropItemObject*> coins = TouchablePayments();
    ASSERT_FALSE(coins.empty());
    Capture(1);
    Keep("coins.png");

    StorageContainer& storages = *AppDataManager::Instance()->Storages();
    const std::int64_t before = storages.Currency().GetAmount(Managed::CurrencyCode::Coin);
    const int lying = storages.World().GetDroppedItemCount(DropItem::Kind::Payment);
    const engine::Vector2 at = WindowPointOf(coins.front()->Position());
    engine::SyntheticEvents::MouseMotion(session->GetWindow(), at.x, at.y);
    engine::Runtime::RunFrames(2, kDelta);
    engine::SyntheticEvents::MouseButton(session->GetWindow(), at.x, at.y, true);
    engine::Runtime::RunFrames(2, kDelta);
    engine::SyntheticEvents::MouseButton(session->GetWindow(), at.x, at.y, false);
    engine::Runtime::RunFrames(2, kDelta);

    EXPECT_GT(storages.Currency().GetAmount(Managed::CurrencyCode::Coin), before) << "the click collected coins";
    EXPECT_LT(storages.World().GetDroppedItemCount(DropItem::Kind::Payment), lying);
    std::vector<std::string> texts;
    for (FloatingTextObject* text : engine::FindObjectsOfType<FloatingTextObject>())
        texts.push_back(text->Text());
    ASSERT_EQ(texts.size(), 1u) << "one floating text of the coins' sum";
    EXPECT_EQ(texts[0].rfind(SpriteTag::GetTag(DropItem::Code::Coin) + " ", 0), 0u) << texts[0];
    Capture(4);
    Keep("collected.png");
}

} // namespace
