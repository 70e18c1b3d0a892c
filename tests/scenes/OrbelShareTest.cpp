/*
 * Checks that a share button shows its mark until the first click and that each click shares. The
 * click writes a preference key, and a button created later reads it to decide whether to show the
 * mark, so the tests build the button twice over the same preferences.
 */
#include "engine/EngineTestFixture.h"

#include "game/scenes/OrbelShare.h"
#include "services/PublisherSdk.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Button.h"

namespace {

class OrbelShareTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Preferences are held in memory, so the key starts out absent and nothing is left behind
        // for other runs.
        engine::PlayerPrefs::UseMemory();
    }

    // A share button with its first-time mark, as a scene wires it, started.
    OrbelShare* MakeShare() {
        auto* object = engine::GameObject::Create("ShareButton");
        button = object->AddComponent<engine::Button>();
        mark = engine::GameObject::Create("RedDot");
        auto* share = object->AddComponent<OrbelShare>();
        share->shareBtn = button;
        share->redObj = mark;
        // The references must be set before this frame, in which the component starts and uses
        // them.
        engine::Runtime::RunFrames(1);
        return share;
    }

    engine::Button* button = nullptr;
    engine::GameObject* mark = nullptr;
};

TEST_F(OrbelShareTest, TheMarkShowsUntilTheFirstShareAndStaysHiddenAfterwards) {
    ASSERT_FALSE(engine::PlayerPrefs::HasKey("OrbelOnClickShare"));
    MakeShare();
    EXPECT_TRUE(mark->activeSelf()) << "never shared";
    // The count is taken as a baseline, since the SDK object is shared and may already have
    // counted shares.
    const int shares = Services::PublisherSdk::Get().ShareCount();

    ASSERT_TRUE(button->Click());
    EXPECT_EQ(Services::PublisherSdk::Get().ShareCount(), shares + 1);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("OrbelOnClickShare"));
    EXPECT_EQ(engine::PlayerPrefs::GetString("OrbelOnClickShare", "absent"), "");
    EXPECT_FALSE(mark->activeSelf());

    // The next scene's button reads the key that the first share wrote.
    MakeShare();
    EXPECT_FALSE(mark->activeSelf());
    ASSERT_TRUE(button->Click());
    EXPECT_EQ(Services::PublisherSdk::Get().ShareCount(), shares + 2) << "every click shares";
}

} // namespace
