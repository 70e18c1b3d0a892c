/*
 * Drives the two advert visitors through a whole stay in simulated frames: they walk in, do
 * business at their spot, are held by a popup once tapped, and walk out again. The fixture places
 * the spots and the music box. Each test then spawns a visitor, advances frames until a state is
 * reached, and plays the player's part by tapping and by closing the popup with a chosen result.
 * Times are edited in the visitor's table row before the spawn, which keeps the waits short.
 * Popups are seen through the test interface, so a test reads their details as text and supplies
 * the answer itself.
 */
#include "objects/VisitorTestSupport.h"

#include "game/objects/BaseBalloon.h"
#include "game/objects/visitor/ADMusician.h"
#include "game/objects/visitor/ADSalesman.h"
#include "game/scenes/UIADMusicianPopupTypes.h"
#include "game/scenes/UIADSalesmanPopupTypes.h"
#include "game/tables/ADMusicianTableUnit.h"
#include "game/tables/ADSalesmanTableUnit.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "vantor/Animation/AnimationStateController.h"
#include "vantor/Sound/MusicBox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace {

using std::chrono::duration;
using Salesman = ADSalesman::State;
using Musician = ADMusician::State;

// The salesman's and the musician's spots in the flower shop, and a music box playing two tunes in turn.
class AdvertVisitorTest : public VisitorFieldTest {
protected:
    // The same id picks the table row and the visitor to spawn, so the row a test edits is the one
    // its visitor belongs to.
    static constexpr int kGini = 601013;
    static constexpr int kBuskerMax = 601014;
    // The spots lie 5 units apart in x, so the arrival checks with their 0.01 tolerance cannot
    // take one for the other.
    static constexpr engine::Vector2 kSalesmanSpot{2.0f, -6.0f};
    static constexpr engine::Vector2 kMusicianSpot{-3.0f, -6.0f};

    // The base set-up comes first because the rest builds on its field. Both audio references are
    // in place before the single frame runs, and there are exactly two of them, which the tests'
    // modulo 2 relies on.
    void SetUp() override {
        VisitorFieldTest::SetUp();
        Place(static_cast<int>(Placement::Code::ADSalesman_Business), kSalesmanSpot);
        Place(static_cast<int>(Placement::Code::ADMusician_Business), kMusicianSpot);
        engine::SpawnBatch batch;
        auto* root = engine::GameObject::Create("MusicBox");
        musicBox = root->AddComponent<Vantor::Sound::MusicBox>();
        musicBox->bgmAudioSource = root->AddComponent<engine::AudioSource>();
        musicBox->bgmReferences.emplace_back("sound/bgm/first");
        musicBox->bgmReferences.emplace_back("sound/bgm/second");
        engine::Runtime::RunFrames(1);
    }

    // Turns simulated seconds into a frame limit at 0.05 s a frame: the default 60 s allows 1200
    // frames, 2.5 s allows 50. False means the limit was reached first, so callers assert the
    // result.
    static bool RunUntil(const std::function<bool()>& predicate, double seconds = 60.0) {
        const duration<double> delta(0.05);
        return engine::Runtime::RunUntil(predicate, static_cast<int>(seconds / delta.count()), delta);
    }
    // The predicate never holds, so the full time passes; the result carries no information and is
    // dropped.
    static void RunFor(double seconds) {
        RunUntil([] { return false; }, seconds);
    }

    // Gives a reference rather than a copy so that a test can change the row's times. The local
    // pointer ends here, so the reference relies on the tables keeping the row. An id of another
    // row type fails the expectation.
    template <class T> T& Row(int id) {
        auto row = std::dynamic_pointer_cast<T>(app.manager->Tables()->Visitor().GetUnit(id));
        EXPECT_TRUE(row);
        return *row;
    }

    static bool BalloonShown(VisitorObject* visitor) { return visitor->Balloon()->gameObject().activeSelf(); }
    // Reads the flag from the animator itself, so it checks what the animation was told and not
    // just the visitor's state.
    static bool Business(VisitorObject* visitor) {
        return visitor->AnimStateController()->animator.Get()->GetBool("Business");
    }
    // Gives an empty string when the panel is not open, so comparing with a real detail text also
    // proves that the popup is there.
    std::string PopupDetail(std::string_view panel) const {
        for (const auto& opened : ui->OpenPanels())
            if (opened.panel == panel)
                return opened.detail;
        return {};
    }

    Vantor::Sound::MusicBox* musicBox = nullptr;
};

// One visitor per answer, in turn. Each must be gone before the next is spawned, since the loop
// ends by waiting for a count of zero.
TEST_F(AdvertVisitorTest, TheSalesmanOffersOnlyAtHisSpotAndLeavesWhateverThePopupAnswers) {
    struct Case {
        const char* what;
        std::any results;
    };
    // The watched answer carries a real item, so finding no payment on the field afterwards shows
    // that the salesman does not drop it.
    const Managed::Item gems{Managed::Code::Currency, 101, 250};
    const Case cases[] = {{"watched", UIADSalesmanPopupTypes::Results{true, gems}},
                          {"declined", UIADSalesmanPopupTypes::Results{false, {}}},
                          {"closed with nothing", std::any()}};
    auto& row = Row<ADSalesmanTableUnit>(kGini);
    row.businessTime = 5;
    for (const Case& c : cases) {
        ADSalesman* salesman = SpawnVisitor<ADSalesman>(kGini, Visitor::CallType::None);
        ASSERT_NE(salesman, nullptr);
        EXPECT_EQ(salesman->CurrentState(), Salesman::MoveToTarget);
        salesman->OnInputTap({});
        EXPECT_FALSE(salesman->IsTouchableState());
        EXPECT_FALSE(ui->IsOpen("ADSalesmanPopup")) << "a tap on his way in does nothing";

        ASSERT_TRUE(RunUntil([&] { return salesman->CurrentState() == Salesman::Business; }));
        EXPECT_LT((salesman->Position() - kSalesmanSpot).Magnitude(), 0.01f);
        EXPECT_TRUE(salesman->IsTouchableState());
        EXPECT_TRUE(BalloonShown(salesman));
        EXPECT_TRUE(Business(salesman));
        EXPECT_TRUE(salesman->IsBusinessWaiting());

        // A click on his balloon is a tap.
        salesman->Balloon()->OnClick();
        // No frame runs between the click and this check, so the state has to change within the
        // click itself.
        EXPECT_EQ(salesman->CurrentState(), Salesman::RequestAD) << c.what;
        ASSERT_TRUE(ui->IsOpen("ADSalesmanPopup"));
        EXPECT_EQ(PopupDetail("ADSalesmanPopup"),
                  engine::Format("{0}, {1}:{2} x{3} up to {4}", row.localName.GetLocalizedString(), row.reward.code,
                                 row.reward.id, row.rewardScale, row.maxRewardAmount))
            << "his reward, its scale and its cap go to the popup, which pays it";
        EXPECT_FALSE(salesman->IsBusinessWaiting());
        EXPECT_FALSE(BalloonShown(salesman));
        EXPECT_FALSE(Business(salesman));
        // The popup holds him without a time limit.
        RunFor(static_cast<double>(row.businessTime) + 1.0);
        EXPECT_EQ(salesman->CurrentState(), Salesman::RequestAD);

        ASSERT_TRUE(ui->Close("ADSalesmanPopup", c.results));
        // Walking in and walking out share this state; only the visitor count falling to zero
        // proves that he left.
        EXPECT_EQ(salesman->CurrentState(), Salesman::MoveToTarget) << c.what;
        ASSERT_TRUE(RunUntil([&] { return spawner->VisitorCount() == 0; }));
        EXPECT_EQ(PaymentsOnTheField(), 0) << "the salesman himself drops nothing";
    }
}

TEST_F(AdvertVisitorTest, ASalesmanNobodyTapsLeavesWhenHisTimeIsUp) {
    Row<ADSalesmanTableUnit>(kGini).businessTime = 2;
    ADSalesman* salesman = SpawnVisitor<ADSalesman>(kGini, Visitor::CallType::None);
    ASSERT_NE(salesman, nullptr);
    ASSERT_TRUE(RunUntil([&] { return salesman->CurrentState() == Salesman::Business; }));
    // His 2 s take 40 frames and the limit is 50, so he must leave by himself with little slack.
    ASSERT_TRUE(RunUntil([&] { return salesman->CurrentState() != Salesman::Business; }, 2.5));
    EXPECT_EQ(salesman->CurrentState(), Salesman::MoveToTarget);
    EXPECT_FALSE(BalloonShown(salesman));
    EXPECT_FALSE(ui->IsOpen("ADSalesmanPopup"));
    salesman->OnInputTap({});
    EXPECT_FALSE(ui->IsOpen("ADSalesmanPopup"));
    EXPECT_TRUE(Logged("::Business_Exit"));
}

TEST_F(AdvertVisitorTest, TheMusicianPlaysHisTuneOnlyAfterAWatchedAdvert) {
    auto& row = Row<ADMusicianTableUnit>(kBuskerMax);
    row.musicPlayTime = 2.0f;
    row.waitTime = 5;
    struct Case {
        bool isOpenAD;
        bool plays;
    };
    const Case cases[] = {{true, true}, {false, false}};
    for (const Case& c : cases) {
        musicBox->PlayBGM();
        const int tune = musicBox->BgmIndex();
        ADMusician* musician = SpawnVisitor<ADMusician>(kBuskerMax, Visitor::CallType::None);
        ASSERT_NE(musician, nullptr);
        musician->OnInputTap({});
        EXPECT_FALSE(ui->IsOpen("ADMusicianPopup")) << "a tap on his way in does nothing";
        ASSERT_TRUE(RunUntil([&] { return musician->CurrentState() == Musician::Business; }));
        EXPECT_LT((musician->Position() - kMusicianSpot).Magnitude(), 0.01f);
        EXPECT_TRUE(BalloonShown(musician));

        musician->OnInputTap({});
        EXPECT_EQ(musician->CurrentState(), Musician::RequestAD);
        EXPECT_EQ(PopupDetail("ADMusicianPopup"),
                  engine::Format("{0}, {1}", row.localName.GetLocalizedString(), row.callAmount))
            << "the popup calls his number of visitors";
        EXPECT_FALSE(BalloonShown(musician));
        EXPECT_FALSE(musician->IsBusinessWaiting());
        EXPECT_TRUE(Business(musician)) << "he goes on playing while the player decides";
        // Waits 6 s against a waitTime of 5, so a limit still running would have ended the
        // request.
        RunFor(static_cast<double>(row.waitTime) + 1.0);
        EXPECT_EQ(musician->CurrentState(), Musician::RequestAD);

        ASSERT_TRUE(ui->Close("ADMusicianPopup", UIADMusicianPopupTypes::Results{c.isOpenAD}));
        if (c.plays) {
            EXPECT_EQ(musician->CurrentState(), Musician::PlayMusic);
            EXPECT_TRUE(musician->IsPlayingTune());
            EXPECT_FALSE(musicBox->IsMusicRoutineRunning()) << "his tune takes the background music's place";
            RunFor(1.5);
            EXPECT_EQ(musician->CurrentState(), Musician::PlayMusic);
            EXPECT_EQ(musicBox->BgmIndex(), tune);
            // The tune lasts 2 s: it must still play after 1.5 s and be over within 1 s more. The
            // index then moves from 0 to 1, or wraps from 1 to 0.
            ASSERT_TRUE(RunUntil([&] { return musician->CurrentState() != Musician::PlayMusic; }, 1.0));
            EXPECT_EQ(musicBox->BgmIndex(), (tune + 1) % 2) << "the background music goes on with the next tune";
        } else {
            EXPECT_EQ(musicBox->BgmIndex(), tune) << "no tune, the background music plays on";
        }
        EXPECT_EQ(musician->CurrentState(), Musician::MoveToTarget);
        EXPECT_FALSE(Business(musician));
        ASSERT_TRUE(RunUntil([&] { return spawner->VisitorCount() == 0; }));
    }
}

// Ends him right after the popup closes, with no frame in between, so the music has to come back
// through End and not through the tune running out.
TEST_F(AdvertVisitorTest, AMusicianEndedInTheMiddleOfHisTuneGivesTheBackgroundMusicBack) {
    musicBox->PlayBGM();
    const int tune = musicBox->BgmIndex();
    ADMusician* musician = SpawnVisitor<ADMusician>(kBuskerMax, Visitor::CallType::None);
    ASSERT_NE(musician, nullptr);
    ASSERT_TRUE(RunUntil([&] { return musician->IsTouchableState(); }));
    musician->OnInputTap({});
    ASSERT_TRUE(ui->Close("ADMusicianPopup", UIADMusicianPopupTypes::Results{true}));
    ASSERT_TRUE(musician->IsPlayingTune());
    musician->End();
    EXPECT_FALSE(musician->IsPlayingTune());
    EXPECT_EQ(musicBox->BgmIndex(), (tune + 1) % 2);
}

// The spawn still returns an object here; the wrong area shows only in the log and in a state that
// stays None after a second of frames.
TEST_F(AdvertVisitorTest, AdvertVisitorsSpawnedOutsideTheFlowerShopStayIdle) {
    ADSalesman* salesman = SpawnVisitor<ADSalesman>(kGini, Visitor::CallType::None, Managed::AreaCode::Plaza);
    ADMusician* musician = SpawnVisitor<ADMusician>(kBuskerMax, Visitor::CallType::None, Managed::AreaCode::Plaza);
    ASSERT_NE(salesman, nullptr);
    ASSERT_NE(musician, nullptr);
    RunFor(1.0);
    EXPECT_EQ(salesman->CurrentState(), Salesman::None);
    EXPECT_EQ(musician->CurrentState(), Musician::None);
    EXPECT_TRUE(Logged("::Spawn: Wrong Area("));
}

} // namespace
