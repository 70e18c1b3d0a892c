#include "WindowTestFixture.h"

#include "services/PublisherSdk.h"

#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;

class PublisherSdkScreenshotTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        OpenWindow();
        sdk = &Services::PublisherSdk::Get();
        sdk->SetVideoDuration(500ms);
        sdk->SetNoticeDuration(500ms);
    }

    // How many pixels of a coarse grid over the picture have the colour.
    static int CountNear(const engine::PixelImage& image, engine::Color color, int tolerance = 3) {
        int count = 0;
        for (int y = 2; y < image.height; y += 4)
            for (int x = 2; x < image.width; x += 4)
                count += Near(image.At(x, y), color, tolerance) ? 1 : 0;
        return count;
    }

    Services::PublisherSdk* sdk = nullptr;
};

TEST_F(PublisherSdkScreenshotTest, ThePlaceholderAdvertAndTheNoAdvertNoticeAreDrawnOverEverything) {
    const engine::Color board{0.95f, 0.75f, 0.2f, 1.0f};
    const engine::PixelImage before = Capture(2);
    ASSERT_GT(before.width, 0);
    EXPECT_EQ(CountNear(before, board), 0);

    // A rewarded video: the advert's board fills the middle of the screen while the world stands still.
    bool rewarded = false;
    sdk->SetAdMode(Services::PublisherSdk::AdMode::Reward);
    sdk->ShowRewardedVideo([&] { rewarded = true; });
    const engine::PixelImage playing = Capture(2);
    EXPECT_TRUE(Near(playing.At(playing.width / 2 - playing.width * 3 / 10, playing.height / 2), board))
        << "the board, left of its label";
    EXPECT_GT(CountNear(playing, board), 1000);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);

    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return !sdk->IsPlaying(); }, 600));
    EXPECT_TRUE(rewarded);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(CountNear(Capture(2), board), 0) << "the advert is gone once it has answered";

    // No advert ready: the SDK's own notice shows its white text on a dark box, and the board stays away.
    const engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    const int whiteBefore = CountNear(Capture(1), white, 40);
    sdk->SetAdMode(Services::PublisherSdk::AdMode::NoAdvert);
    sdk->ShowRewardedVideo([] {});
    const engine::PixelImage notice = Capture(2);
    EXPECT_TRUE(sdk->IsShowingNotice());
    EXPECT_EQ(CountNear(notice, board), 0);
    EXPECT_GT(CountNear(notice, white, 40), whiteBefore) << "the notice's glyphs are drawn";
}

} // namespace
