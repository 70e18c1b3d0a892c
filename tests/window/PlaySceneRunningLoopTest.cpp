#include "PixelBoxes.h"
#include "WindowTestFixture.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/data/settings/AppSettingContainer.h"
#include "game/objects/drop/DropItemObject.h"
#include "game/objects/drop/FloatingTextObject.h"
#include "game/objects/facility/FSSaleStand.h"
#include "game/objects/visitor/FlowerBuyer.h"
#include "game/scenes/PlaySceneBuilder.h"
#include "game/scenes/PlaySceneMain.h"
#include "game/scenes/world/WorldManager.h"
#include "game/tables/AppDefines.h"
#include "game/tables/SpriteTag.h"

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/localization/Localization.h"
#include "engine/sdl/ScreenMapping.h"
#include "engine/sdl/Screenshot.h"
#include "engine/sdl/SyntheticEvents.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <set>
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
        return engine::ScreenMapping::Fit(540, 1080, engine::Screen::width(), engine::Screen::height())
            .ScreenToWindow({screen.x, screen.y});
    }

    // The mean colour of the whole picture, as r, g, b.
    static std::array<double, 3> MeanColour(const engine::PixelImage& image) {
        std::array<double, 3> sum{};
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const uint32_t p = image.At(x, y);
                sum[0] += Red(p);
                sum[1] += Green(p);
                sum[2] += Blue(p);
            }
        const double n = static_cast<double>(image.width) * image.height;
        return {sum[0] / n, sum[1] / n, sum[2] / n};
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
    const engine::PixelImage paying = Capture(1);
    Keep("coins.png");

    // The buyer, the coin and the stand are drawn pictures: each box holds the many colours of its glyphs.
    std::vector<FlowerBuyer*> buyers = engine::FindObjectsOfType<FlowerBuyer>();
    ASSERT_FALSE(buyers.empty());
    std::vector<FSSaleStand*> stands = engine::FindObjectsOfType<FSSaleStand>();
    ASSERT_FALSE(stands.empty());
    const engine::Vector2 standAt = stands.front()->Position();
    for (const auto& [what, box] : std::vector<std::pair<std::string, PixelBox>>{
             {"buyer",
              WorldPixelBox(*engine::Camera::Main(), buyers.front()->Position(), 0.35f, 0.35f, 0.0f, 1.1f, paying)},
             {"coin",
              WorldPixelBox(*engine::Camera::Main(), coins.front()->Position(), 0.22f, 0.22f, 0.15f, 0.25f, paying)},
             {"stand", WorldPixelBox(*engine::Camera::Main(), standAt, 0.7f, 0.7f, 0.2f, 1.0f, paying)}})
        EXPECT_GE(ColoursIn(paying, box), 24) << "the " << what << " is a picture, not a flat plate";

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

// Every area has a ground of its own: the flower shop's floor, the workshop's boards and the plaza's paving differ
// at a glance. With PETALTOWN_SHOTS_DIR set, every area's view is kept as area_<code>.png.
TEST_F(PlaySceneRunningLoopTest, EachAreaHasItsOwnGround) {
    ASSERT_TRUE(engine::Runtime::RunUntil(
        [] { return PlaySceneMain::Instance() != nullptr && PlaySceneMain::Instance()->IsOnPlaying(); }, 600));
    engine::Runtime::RunFor(Seconds(20.0), kDelta);
    WorldManager* world = WorldManager::Instance();
    ASSERT_NE(world, nullptr);
    engine::Transform& camera = engine::Camera::Main()->gameObject().transform();
    const float z = camera.Position().z;
    std::vector<std::array<double, 3>> means;
    for (Managed::AreaCode area :
         {Managed::AreaCode::FlowerShop, Managed::AreaCode::FlowerWorkshop, Managed::AreaCode::Plaza,
          Managed::AreaCode::Farm, Managed::AreaCode::Aquarium, Managed::AreaCode::Forest, Managed::AreaCode::Desert}) {
        const engine::Vector2 centre = world->GetAreaCenter(area);
        camera.SetPosition({centre.x, centre.y, z});
        means.push_back(MeanColour(Capture(2)));
        Keep("area_" + std::to_string(static_cast<int>(area)) + ".png");
    }
    for (size_t a = 0; a < 3; ++a)
        for (size_t b = a + 1; b < 3; ++b) {
            const double apart = std::abs(means[a][0] - means[b][0]) + std::abs(means[a][1] - means[b][1]) +
                                 std::abs(means[a][2] - means[b][2]);
            EXPECT_GT(apart, 20.0) << "areas " << a + 1 << " and " << b + 1 << " look alike";
        }
}

} // namespace
