/*
 * Checks the loading panel and the manager that owns it in a running test engine. The first tests
 * build a bare panel, open it and read back its background picture and day line, with the clock,
 * texts and random seed fixed beforehand. The later ones build the whole manager and drive its
 * waiting indicator and loading panel, moving game time forward by hand. A second live manager
 * removes itself, so the table of manager cases resets the engine before each round.
 */
#include "UIPanelTestSupport.h"

#include "engine/random/Random.h"
#include "engine/time/WallClock.h"
#include "vantor/UI/CommonUIManager.h"
#include "vantor/UI/CommonUIManagerBuilder.h"
#include "vantor/UI/UILoadingPanel.h"
#include "vantor/UI/UILoadingPanelBuilder.h"

#include <chrono>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr std::int64_t kNow = 1'700'000'000;

class LoadingPanelTest : public UIPanelTest {
protected:
    void SetUp() override {
        // The base must run first: it picks the content folder that UseTexts writes to.
        UIPanelTest::SetUp();
        engine::WallClock::SetSource([] { return std::chrono::system_clock::time_point(std::chrono::seconds(kNow)); });
        UseTexts({{"Loading/Days", "Day {0} in town"}});
    }

    UILoadingPanel* Build(std::vector<std::string> sprites) {
        UILoadingPanelBuilder::Options options;
        options.backgroundSprites = std::move(sprites);
        return UILoadingPanelBuilder::Build(canvas, options);
    }
};

TEST_F(LoadingPanelTest, TheBackgroundIsAnyOfThePicturesAndOnlyThose) {
    UILoadingPanel* panel = Build({"Loading/A", "Loading/B", "Loading/C"});
    std::set<std::string> shown;
    // Seeding afresh each round makes the picks repeatable. Sixty rounds over three pictures give
    // each one ample chance to appear, and the set comparison below fails both for a picture never
    // picked and for one not in the list.
    for (int seed = 0; seed < 60; ++seed) {
        engine::Random::InitState(seed);
        panel->Open(nullptr);
        shown.insert(panel->imgBackground->sprite());
        panel->openAnimation.duration = 0.0f;
        Advance(0.05);
        panel->Close();
        Advance(0.05);
    }
    EXPECT_EQ(shown, (std::set<std::string>{"Loading/A", "Loading/B", "Loading/C"}));
}

TEST_F(LoadingPanelTest, WithoutPicturesTheBackgroundStaysAsItWas) {
    UILoadingPanel* panel = Build({});
    panel->imgBackground->SetSprite("Loading/Old");
    panel->Open(nullptr);
    EXPECT_EQ(panel->imgBackground->sprite(), "Loading/Old");
}

TEST_F(LoadingPanelTest, TheDayCountComesFromTheFirstTimeAtTheClockTime) {
    struct Case {
        const char* name;
        int reported;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"first day", 0, "Day 0 in town"},
        {"later", 12, "Day 12 in town"},
        {"a first time in the future never shows a negative count", -3, "Day 0 in town"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::int64_t asked = 0;
        // The source belongs to the class, not to a panel, so each round replaces it before Open
        // asks. It receives the clock time in seconds, and its answer fills {0}: 12 gives "Day 12
        // in town", while -3 is raised to 0.
        UILoadingPanel::SetDaysFromFirstTime([&asked, &c](std::int64_t timeStamp) {
            asked = timeStamp;
            return c.reported;
        });
        UILoadingPanel* panel = Build({});
        panel->Open(nullptr);
        EXPECT_EQ(asked, kNow);
        EXPECT_EQ(panel->txtDays->text(), c.shown);
    }
}

TEST_F(LoadingPanelTest, WithoutADaySourceItShowsZeroAndWarns) {
    UILoadingPanel* panel = Build({});
    panel->Open(nullptr);
    EXPECT_EQ(panel->txtDays->text(), "Day 0 in town");
    EXPECT_TRUE(Logged("UILoadingPanel::Open"));
}

class CommonUIManagerTest : public UIPanelTest {};

// With a counter, "ooc" would end at 1 and still show; as a switch, the single close hides it.
// Calls alternate between manager and clock, so here the clock makes the second open and the
// manager the close, which shows that both act on the same state.
TEST_F(CommonUIManagerTest, TheWaitingIndicatorIsASwitchNotACounter) {
    struct Case {
        const char* name;
        std::string calls; // o: OpenWaiting, c: CloseWaiting
        bool shown;
    };
    const std::vector<Case> cases = {
        {"open shows", "o", true},
        {"close without open stays hidden", "c", false},
        {"two overlapping requests: the first end hides it", "ooc", false},
        {"a second open while shown changes nothing", "oo", true},
        {"open after close shows again", "oco", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset the previous round's manager would still be alive and the new one
        // would remove itself.
        Restart();
        CommonUIManager* manager = CommonUIManagerBuilder::Build();
        ASSERT_FALSE(manager->IsWaiting());
        // Half of the calls come through the game clock's interface, as the clock makes them.
        auto clockIndicator = CommonUIManager::WaitingIndicator();
        bool viaClock = false;
        for (char call : c.calls) {
            Vantor::TimeUtility::IWaitingIndicator& target =
                viaClock ? *clockIndicator : static_cast<Vantor::TimeUtility::IWaitingIndicator&>(*manager);
            call == 'o' ? target.OpenWaiting() : target.CloseWaiting();
            viaClock = !viaClock;
        }
        EXPECT_EQ(manager->IsWaiting(), c.shown);
        EXPECT_EQ(manager->goWaiting->activeSelf(), c.shown);
    }
}

TEST_F(CommonUIManagerTest, ASecondManagerRemovesItselfAndTheFirstKeepsItsPanels) {
    CommonUIManager* first = CommonUIManagerBuilder::Build();
    CommonUIManager* second = CommonUIManagerBuilder::Build();
    engine::Handle<CommonUIManager> secondHandle(second);
    // The step lets the removal take effect; from then on only the handle may be asked, since the
    // raw pointer no longer leads to an object.
    engine::Runtime::Step();

    EXPECT_FALSE(secondHandle) << "the later copy is gone with its object";
    ASSERT_EQ(CommonUIManager::Instance(), first);
    ASSERT_TRUE(first->goWaiting);
    ASSERT_TRUE(first->loading);
    first->OpenWaiting();
    EXPECT_TRUE(first->IsWaiting());
}

TEST_F(CommonUIManagerTest, TheClockIndicatorFollowsTheLiveManagerAndIsHarmlessWithoutOne) {
    // Taken before any manager exists and kept across one's creation and destruction, so it has to
    // find the live manager on each call instead of holding on to one.
    auto indicator = CommonUIManager::WaitingIndicator();
    indicator->OpenWaiting();
    indicator->CloseWaiting();

    CommonUIManager* manager = CommonUIManagerBuilder::Build();
    indicator->OpenWaiting();
    EXPECT_TRUE(manager->IsWaiting());

    engine::Object::Destroy(&manager->gameObject());
    engine::Runtime::Step();
    indicator->CloseWaiting();
    EXPECT_EQ(CommonUIManager::Instance(), nullptr);
}

TEST_F(CommonUIManagerTest, LoadingOpensAndClosesThroughThePanelStates) {
    UseTexts({{"Loading/Days", "Day {0}"}});
    CommonUIManager* manager = CommonUIManagerBuilder::Build();
    UILoadingPanel* loading = manager->loading.Get();
    ASSERT_NE(loading, nullptr);
    EXPECT_STREQ(Name(StateOf(*loading)), "closed");

    manager->OpenLoading();
    EXPECT_STREQ(Name(StateOf(*loading)), "opening");
    Advance(0.6);
    manager->CloseLoading();
    Advance(0.2);
    EXPECT_STREQ(Name(StateOf(*loading)), "closing");

    // The closing is 0.2 s old, so this request starts no opening and is not kept for later: 0.6 s
    // on, the panel is closed, and it takes a new OpenLoading to open it.
    manager->OpenLoading();
    EXPECT_STREQ(Name(StateOf(*loading)), "closing") << "reopening while closing only reactivates it";
    Advance(0.6);
    EXPECT_STREQ(Name(StateOf(*loading)), "closed");

    manager->OpenLoading();
    Advance(0.6);
    EXPECT_STREQ(Name(StateOf(*loading)), "open") << "once closed it opens again";
}

} // namespace
