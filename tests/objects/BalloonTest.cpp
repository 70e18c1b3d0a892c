/*
 * Exercises the balloons shown over characters: the one-second bounce, the sprite and click
 * callback, the timed hide of visitor balloons and the ban while visiting a friend. MakeBalloon
 * builds one without a template and counts its clicks; the tests then run game time up to or past
 * the moments at which the state should change. A default balloon is hidden by switching its
 * object off, while a visitor balloon stays active and switches its parts off, so the two are
 * checked differently. The last test takes a balloon from the farm's builder and taps it through
 * camera and input.
 */
#include "scenes/WorldTestSupport.h"

#include "game/objects/farm/FarmFacilityBuilders.h"
#include "game/objects/visitor/DefaultBalloon.h"
#include "game/objects/visitor/VisitorBalloon.h"

#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using std::chrono::duration;

class BalloonTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        app.Build();
    }

    // A balloon over a character, as the templates make it: its button, the button's image and an animator.
    template <class T> T* MakeBalloon() {
        auto* owner = engine::GameObject::Create("Character");
        auto* object = engine::GameObject::Create("Balloon", owner);
        object->AddComponent<engine::RectTransform>();
        object->AddComponent<engine::Image>();
        auto* balloon = object->AddComponent<T>();
        // Button and animator are set before Initialize, which takes the click callback; the
        // callback counts into the fixture, so the count is shared by all balloons of one test.
        balloon->btn = object->AddComponent<engine::Button>();
        balloon->animator = object->AddComponent<engine::Animator>();
        balloon->Initialize([this] { ++clicks; });
        return balloon;
    }

    static void Seconds(double seconds) { engine::Runtime::RunFor(duration<double>(seconds)); }

    static std::string Sprite(EmotionalBalloon::Code code) { return BaseBalloon::EmotionSprite(code); }

    WorldTestApp app;
    int clicks = 0;
};

TEST_F(BalloonTest, ABalloonBouncesUpOnceAndIsHiddenByItsObject) {
    auto* balloon = MakeBalloon<DefaultBalloon>();
    balloon->Hide();
    EXPECT_FALSE(balloon->gameObject().activeSelf());

    balloon->Show();
    EXPECT_TRUE(balloon->isActiveAndEnabled());
    EXPECT_TRUE(balloon->IsTweening());
    EXPECT_FALSE(balloon->animator->enabled()) << "the idle animation waits for the bounce";
    // Half of the one-second bounce; with the 0.6 s below the total is 1.1 s, just past its end.
    Seconds(0.5);
    const engine::Vector3 halfway = balloon->transform().LocalScale();
    EXPECT_GT(halfway.x, 0.0f);
    // Shown again while it is up: the bounce goes on where it was.
    balloon->Show();
    // A restarted bounce would have changed the scale, so the equality shows that the second Show
    // left the running one alone.
    EXPECT_EQ(balloon->transform().LocalScale(), halfway);
    Seconds(0.6);
    EXPECT_FALSE(balloon->IsTweening());
    EXPECT_EQ(balloon->transform().LocalScale(), (engine::Vector3{1.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(balloon->animator->enabled());

    EXPECT_TRUE(balloon->btn->Click());
    EXPECT_EQ(clicks, 1) << "a click reaches the owner's callback";
    balloon->Hide();
    EXPECT_FALSE(balloon->gameObject().activeSelf());
}

TEST_F(BalloonTest, ADefaultBalloonStartsWithItsEmotionAndShowsAnother) {
    auto* balloon = MakeBalloon<DefaultBalloon>();
    EXPECT_EQ(balloon->ButtonImage()->sprite(), "") << "no default emotion leaves the authored sprite";
    balloon->defaultCode = EmotionalBalloon::Code::Alarm;
    // A second Initialize picks up the default emotion set after the first, and replaces the
    // counting callback with none.
    balloon->Initialize(nullptr);
    EXPECT_EQ(balloon->ButtonImage()->sprite(), Sprite(EmotionalBalloon::Code::Alarm));
    balloon->Hide();
    balloon->ShowEmotion(EmotionalBalloon::Code::Interruption);
    EXPECT_TRUE(balloon->isActiveAndEnabled());
    EXPECT_EQ(balloon->ButtonImage()->sprite(), Sprite(EmotionalBalloon::Code::Interruption));
    EXPECT_TRUE(balloon->btn->Click());
    EXPECT_EQ(clicks, 0) << "the callback given last, none, is the one kept";
}

TEST_F(BalloonTest, AVisitorBalloonHidesItsPartsAfterItsShowTime) {
    // Show time in seconds, and when the balloon is gone, counted from the end of the one-second bounce.
    struct Case {
        float showTime;
        double stillUpAfter; // seconds after the bounce when it must still show (negative: no check)
        double goneAfter;    // seconds after the bounce when it must be gone (negative: never)
    };
    // The show time runs from ShowOrder and includes the bounce. For 3 s the checks come at 1.02 +
    // 1.9 = 2.92 s, still up, and at 1.02 + 2.1 = 3.12 s, gone. Show times up to the bounce's
    // length are over when it ends, and zero or less means no hiding.
    const Case cases[] = {
        {0.0f, 10.0, -1.0}, {-1.0f, 10.0, -1.0}, {1.0f, -1.0, 0.0}, {0.5f, -1.0, 0.0}, {3.0f, 1.9, 2.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.showTime);
        auto* balloon = MakeBalloon<VisitorBalloon>();
        balloon->SetOrderFlowers("ui/balloon/order");
        balloon->ShowOrder(c.showTime);
        EXPECT_TRUE(balloon->IsShowing());
        EXPECT_EQ(balloon->ButtonImage()->sprite(), "ui/balloon/order");
        Seconds(1.02);
        ASSERT_FALSE(balloon->IsTweening());
        if (c.stillUpAfter >= 0.0) {
            Seconds(c.stillUpAfter);
            EXPECT_TRUE(balloon->IsShowing());
            EXPECT_TRUE(balloon->btn->enabled());
            EXPECT_TRUE(balloon->animator->enabled());
        }
        if (c.goneAfter >= 0.0) {
            // The time already run for the first check is taken off: 2.1 - 1.9 = 0.2 s more. The
            // max keeps the -1 of an absent check from adding a second.
            Seconds(c.goneAfter - std::max(c.stillUpAfter, 0.0));
            EXPECT_FALSE(balloon->IsShowing());
            EXPECT_FALSE(balloon->btn->enabled());
            EXPECT_FALSE(balloon->animator->enabled());
            EXPECT_TRUE(balloon->gameObject().activeSelf()) << "a visitor balloon stays active";
        }
    }
}

TEST_F(BalloonTest, AnEmotionCannotBeClickedAndANewShowCancelsTheHideWait) {
    auto* balloon = MakeBalloon<VisitorBalloon>();
    balloon->SetOrderFlowers("ui/balloon/order");
    balloon->ShowOrder(2.0f);
    EXPECT_TRUE(balloon->btn->Click());
    EXPECT_EQ(clicks, 1);
    // 1.5 s is past the bounce and short of the 2 s show time, so the wait to hide is running.
    Seconds(1.5);
    EXPECT_TRUE(balloon->IsHideWaiting());

    // A show time of 0 starts no new wait, so a hide after this could come only from the old one.
    balloon->ShowEmotion(EmotionalBalloon::Code::Satisfied, 0.0f);
    EXPECT_FALSE(balloon->IsHideWaiting()) << "the earlier hide wait is stopped";
    EXPECT_EQ(balloon->ButtonImage()->sprite(), Sprite(EmotionalBalloon::Code::Satisfied));
    EXPECT_FALSE(balloon->btn->Click());
    EXPECT_EQ(clicks, 1);
    Seconds(5.0);
    EXPECT_TRUE(balloon->IsShowing()) << "the old wait would have hidden it by now";

    balloon->Hide();
    EXPECT_FALSE(balloon->IsShowing());
    EXPECT_FALSE(balloon->IsTweening());
}

TEST_F(BalloonTest, NoBalloonShowsWhileVisitingAFriend) {
    app.manager->SetVisitMode(true);
    auto* plain = MakeBalloon<DefaultBalloon>();
    // A new object is active, so it is hidden first; otherwise the check would see the active
    // object and not the refused show.
    plain->Hide();
    plain->ShowEmotion(EmotionalBalloon::Code::Alarm);
    EXPECT_FALSE(plain->gameObject().activeSelf());

    auto* visitor = MakeBalloon<VisitorBalloon>();
    visitor->ShowOrder(0.0f);
    EXPECT_FALSE(visitor->IsShowing());
    visitor->ShowEmotion(EmotionalBalloon::Code::Angry, 3.0f);
    EXPECT_FALSE(visitor->IsShowing());
    EXPECT_FALSE(visitor->IsTweening());
}

TEST_F(BalloonTest, ABalloonInTheWorldTakesAFingerWhereTheCameraShowsIt) {
    engine::Screen::SetSize(540, 1080);
    engine::EventSystem::Install();
    engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
    cameraObject->SetTag(engine::Camera::MainCameraTag);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(8.0f);
    cameraObject->transform().SetPosition({1.0f, 2.0f, -10.0f});

    // A harvester's balloon, built as the farm builds it, over a plot away from the camera's centre.
    engine::GameObject* plot = engine::GameObject::Create("Plot");
    plot->transform().SetPosition({3.0f, -1.0f, 0.0f});
    BaseBalloon* balloon = FarmFacilityBuilders::AddBalloon(*plot, 1.6f);
    balloon->Initialize([this] { ++clicks; });
    balloon->Show();
    // Waits out the bounce, so the balloon has its full size when it is tapped.
    Seconds(balloon->TWEEN_TIME + 0.1);

    const auto tap = [](engine::Vector3 world) {
        const engine::Vector2 at = engine::Camera::Main()->WorldToScreenPoint(world).XY();
        engine::InputSystem::InjectMouseMove(at);
        // Press and release fall in separate frames, as a real finger's would, so the event system
        // sees both.
        engine::InputSystem::InjectMouseDown(at);
        engine::Runtime::Step();
        engine::InputSystem::InjectMouseUp(at);
        engine::Runtime::Step();
    };
    tap(balloon->transform().Position());
    EXPECT_EQ(clicks, 1) << "a touch on the balloon presses its button";
    tap(balloon->transform().Position() + engine::Vector3{1.0f, 0.0f, 0.0f});
    EXPECT_EQ(clicks, 1) << "a touch a unit beside the balloon misses it";
    // The hidden balloon keeps its position, so this tap lands on the spot where the first one
    // counted.
    balloon->Hide();
    tap(balloon->transform().Position());
    EXPECT_EQ(clicks, 1) << "a hidden balloon takes no touch";
}

} // namespace
