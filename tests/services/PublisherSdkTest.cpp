#include "engine/EngineTestFixture.h"

#include "services/PublisherSdk.h"

#include "engine/time/Runtime.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using Services::PublisherSdk;

class PublisherSdkTest : public EngineTest {};

// The video answers after its real-time length; the world's time stands still meanwhile and runs again after
// every answer, rewarded or not. With no video ready only the notice shows.
TEST_F(PublisherSdkTest, EachModeAnswersOnceAndPutsTheTimeScaleBack) {
    struct Case {
        PublisherSdk::AdMode mode;
        int rewards;
        bool freezes;
        bool notice;
    };
    for (const Case& c : {Case{PublisherSdk::AdMode::Reward, 1, true, false},
                          Case{PublisherSdk::AdMode::Decline, 0, true, false},
                          Case{PublisherSdk::AdMode::NoAdvert, 0, false, true}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        PublisherSdk& sdk = PublisherSdk::Get();
        sdk.SetAdMode(c.mode);
        sdk.SetVideoDuration(std::chrono::milliseconds(500));
        sdk.SetNoticeDuration(std::chrono::milliseconds(500));
        int rewards = 0;
        sdk.ShowRewardedVideo([&] { ++rewards; });
        EXPECT_EQ(engine::Time::TimeScale(), c.freezes ? 0.0f : 1.0f);
        EXPECT_EQ(sdk.IsPlaying(), c.freezes);
        EXPECT_EQ(sdk.IsShowingNotice(), c.notice);
        engine::Runtime::RunFrames(5);
        EXPECT_EQ(rewards, 0) << "answered before the video's length";
        engine::Runtime::RunFor(std::chrono::seconds(1));
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        EXPECT_FALSE(sdk.IsPlaying());
        EXPECT_FALSE(sdk.IsShowingNotice());
    }
}

TEST_F(PublisherSdkTest, ASecondRequestWhilePlayingIsDroppedAndShareIsCounted) {
    PublisherSdk& sdk = PublisherSdk::Get();
    sdk.SetVideoDuration(std::chrono::milliseconds(100));
    int rewards = 0;
    sdk.ShowRewardedVideo([&] { ++rewards; });
    sdk.ShowRewardedVideo([&] { rewards += 10; });
    engine::Runtime::RunFor(std::chrono::seconds(1));
    EXPECT_EQ(rewards, 1);
    sdk.CallSpecialFunction("Share");
    EXPECT_EQ(sdk.ShareCount(), 1);
}

// The update prompt is the SDK's own notice on its own canvas, like the no-advert one: it touches neither the
// world's time nor a playing video, and goes away after its time.
TEST_F(PublisherSdkTest, TheUpdatePromptShowsItsOwnNoticeForAWhile) {
    PublisherSdk& sdk = PublisherSdk::Get();
    sdk.SetNoticeDuration(std::chrono::milliseconds(500));
    sdk.ShowUpdatePrompt();
    EXPECT_TRUE(sdk.IsShowingUpdatePrompt());
    EXPECT_EQ(sdk.UpdatePromptCount(), 1);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(sdk.IsShowingNotice()) << "not the no-advert notice";
    engine::Runtime::RunFrames(3);
    EXPECT_TRUE(sdk.IsShowingUpdatePrompt());
    engine::Runtime::RunFor(std::chrono::seconds(1));
    EXPECT_FALSE(sdk.IsShowingUpdatePrompt());
    sdk.ShowUpdatePrompt();
    EXPECT_TRUE(sdk.IsShowingUpdatePrompt()) << "asked again, it shows again";
    EXPECT_EQ(sdk.UpdatePromptCount(), 2);
}

} // namespace
