/*
 * Tests the dialogue overlay from its list of views up to the whole intro of a fresh start. Many
 * tests build a phase by hand: Play opens the overlay with it, Show puts another phase on the open
 * overlay, and Heard counts the phase ends and skips reported back. With hand-made phases nobody
 * answers those reports, so the overlay stays on its phase until the test moves it or closes it.
 * The story tests go through DialogueManager instead, which answers the end of a phase with the
 * next one and closes the overlay after the last.
 */
#include "ui/DialogueOverlayFixture.h"

#include "game/data/StorageContainer.h"
#include "game/ui/dialogue/DialogueViews.h"
#include "game/ui/dialogue/UIDialogueButtonView.h"
#include "game/ui/popups/UINewspaperPopup.h"

#include "engine/assets/Assets.h"
#include "engine/input/InputSystem.h"

#include <cmath>
#include <functional>
#include <set>

namespace {

using Dialogue::DialogPosition;
using Dialogue::ViewType;

TEST(DialogueViewsContent, TheShippedListIsReadWithoutAProblem) {
    EXPECT_TRUE(DialogueViews::ShippedIsValid());
    std::set<ViewType> seen;
    for (const DialogueViews::View& view : DialogueViews::Shipped().uiViews) {
        SCOPED_TRACE(view.name);
        // insert reports false in its second member when the type was already in the set, which is
        // how a duplicate view shows up.
        EXPECT_TRUE(seen.insert(view.type).second) << "one view per type";
        EXPECT_TRUE(DialogueViews::IsKnownKind(view.kind));
    }
}

// Every view type the dialogue table names has its own view, and showing a phase shows that view alone.
TEST_F(DialogueOverlayTest, EachPhaseShowsTheViewOfItsTypeAlone) {
    std::set<ViewType> types;
    // The types are gathered from the dialogue table itself, so a new story that uses a type
    // without a view fails below.
    for (const auto& category : Data().Tables()->Dialogue().categoryDataList)
        for (const auto& row : category.list)
            for (const Dialogue::Phase& phase : row->flow)
                types.insert(phase.view.type);
    // Guards against a table that was read only in part, which would make the loop pass on too few
    // types. The number has to be updated when the table gains or loses a type.
    ASSERT_EQ(types.size(), 59u);
    Heard heard;
    // The overlay is opened once; the loop then changes only its phase, so each view also has to
    // hide the one before it.
    Play(MakePhase({}), heard);
    for (ViewType type : types) {
        SCOPED_TRACE(static_cast<int>(type));
        UIDialogueBaseView* view = Overlay().FindView(type);
        ASSERT_NE(view, nullptr) << "no view for the type";
        Show(MakePhase({.view = type}), heard);
        ASSERT_NE(Overlay().CurrentView(), nullptr);
        EXPECT_EQ(Overlay().CurrentView()->type, type);
        // Goes through all views and not just the current one, so a view left active from an
        // earlier round is found.
        for (const auto& entry : Overlay().uiViews)
            EXPECT_EQ(entry.view.Get()->gameObject().activeSelf(), entry.type == type) << entry.name;
    }
    // Replacing a phase from outside is not the same as finishing it, so nothing may have been
    // reported.
    EXPECT_EQ(heard.endPhases, 0);
}

// A phase of three lines: the first two touches show lines 2 and 3, the third ends the phase, whichever of the
// touches the phase allows is used.
TEST_F(DialogueOverlayTest, TouchesShowTheNextLineAndTheTouchAfterTheLastEndsThePhase) {
    // Each row switches off the other two ways to go on, so the text can only move through the
    // touch the row names.
    const std::vector<std::pair<const char*, PhaseOptions>> touches = {
        {kWindow, {.lines = 3, .backgroundClickable = false, .next = false}},
        {kBackground, {.lines = 3, .dialogClickable = false, .next = false}},
        {kNext, {.lines = 3, .backgroundClickable = false, .dialogClickable = false}},
    };
    for (const auto& [path, options] : touches) {
        SCOPED_TRACE(path);
        // A new counter for each round, so every round expects the same counts.
        Heard heard;
        Play(MakePhase(options), heard);
        EXPECT_EQ(ShownText(), Line(1));
        for (int line = 2; line <= 3; ++line) {
            ASSERT_TRUE(Click(path));
            EXPECT_EQ(ShownText(), Line(line));
            EXPECT_EQ(heard.endPhases, 0);
        }
        ASSERT_TRUE(Click(path));
        EXPECT_EQ(heard.endPhases, 1);
        // Nothing answered the end of the phase, so the overlay is still open here and has to be
        // closed by hand before the next round.
        Hub().CloseDialogue();
        EXPECT_EQ(heard.skips, 1) << "closed while its dialogue plays, the overlay ends it";
        EXPECT_EQ(Hub().NumberOpenPanels(), 0);
    }
}

TEST_F(DialogueOverlayTest, ATouchThePhaseDoesNotAllowDoesNothing) {
    Heard heard;
    Play(MakePhase({.lines = 2, .backgroundClickable = false, .dialogClickable = false, .next = false}), heard);
    for (const char* path : {kWindow, kBackground}) {
        SCOPED_TRACE(path);
        // The click itself succeeds, because the window and the background still take touches;
        // only the text must stay.
        ASSERT_TRUE(Click(path));
        EXPECT_EQ(ShownText(), Line(1));
    }
    EXPECT_FALSE(Reachable(kNext));
    EXPECT_EQ(heard.endPhases, 0);
    // The view's own action is the way on: here the overlay's next line from code.
    EXPECT_TRUE(Overlay().TryNextDialogContent());
    EXPECT_EQ(ShownText(), Line(2));
    EXPECT_FALSE(Overlay().TryNextDialogContent());
}

TEST_F(DialogueOverlayTest, TheBackgroundTakesThePhasesTintAndAlwaysCoversTheWorld) {
    Heard heard;
    for (const Dialogue::Color& tint :
         {Dialogue::Color{0.0f, 0.0f, 0.0f, 0.35f}, Dialogue::Color{0.2f, 0.1f, 0.0f, 0.8f}})
        for (bool clickable : {true, false}) {
            SCOPED_TRACE(testing::Message() << "alpha " << tint.a << (clickable ? " clickable" : " fixed"));
            // Only the first round opens the overlay. The other three change the phase on the open
            // one, so tint and clickability must also be taken over without reopening.
            if (Hub().NumberOpenPanels() == 0)
                Play(MakePhase({.backgroundClickable = clickable, .tint = tint}), heard);
            else
                Show(MakePhase({.backgroundClickable = clickable, .tint = tint}), heard);
            const engine::Color shown = Overlay().backgrounds.front().uiBackground.Get()->image.Get()->color();
            // Compared exactly, since the tint should arrive unchanged, alpha included.
            EXPECT_EQ(shown, (engine::Color{tint.r, tint.g, tint.b, tint.a}));
            EXPECT_EQ(Overlay().backgrounds.front().uiBackground.Get()->IsClickable(), clickable);
            // Even a background that does not go on takes the touch, so the world under it is not pressed.
            EXPECT_TRUE(Reachable(kBackground));
        }
}

TEST_F(DialogueOverlayTest, TheWindowDocksWhereThePhaseSaysAndTheButtonsStandBesideIt) {
    // In these boxes index 1 is the lower edge and index 3 the upper one, with y growing upwards.
    const std::vector<float> screen = ScreenBox(kOverlay);
    struct Case {
        DialogPosition position;
        // Picks the value that must line up with the screen for this position: the upper edge, the
        // centre or the lower edge.
        std::function<float(const std::vector<float>&)> edge;
        float overlayEdge;
    };
    const float middle = (screen[1] + screen[3]) * 0.5f;
    const std::vector<Case> cases = {
        {DialogPosition::Top, [](const std::vector<float>& box) { return box[3]; }, screen[3]},
        {DialogPosition::Middle, [](const std::vector<float>& box) { return (box[1] + box[3]) * 0.5f; }, middle},
        {DialogPosition::Bottom, [](const std::vector<float>& box) { return box[1]; }, screen[1]},
    };
    Heard heard;
    Play(MakePhase({}), heard);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.position));
        Show(MakePhase({.position = c.position}), heard);
        // Gives the layout one frame to settle after the change of position, before the boxes are
        // measured.
        engine::Runtime::Step();
        const std::vector<float> window = ScreenBox(kWindow);
        EXPECT_NEAR(c.edge(window), c.overlayEdge, 1.0f);
        const std::vector<float> next = ScreenBox(kNext);
        // Two vertical ranges overlap when each one starts below the other's end. With a window
        // from 0 to 300 and a button from 310 to 380 the first comparison is false, so they are
        // apart.
        const bool overlapsWindow = next[1] < window[3] && next[3] > window[1];
        EXPECT_FALSE(overlapsWindow) << "the buttons stand beside the window";
        EXPECT_TRUE(Reachable(kNext));
        // The skip button never shows with the window at the top, where it would sit under the status bar.
        EXPECT_EQ(static_cast<bool>(Reachable(kSkip)), c.position != DialogPosition::Top);
    }
}

TEST_F(DialogueOverlayTest, SkipAsksFirstAndOnlyAYesSkipsTheDialogue) {
    struct Case {
        const char* answer;
        bool confirmed;
    };
    for (const Case& c : {Case{"PlayCanvas/Confirm/Box/Cancel", false}, Case{"PlayCanvas/Confirm/Box/OK", true}}) {
        SCOPED_TRACE(c.answer);
        Heard heard;
        Play(MakePhase({.lines = 2}), heard);
        ASSERT_TRUE(Click(kNext));
        ASSERT_TRUE(Click(kSkip));
        // The box answers once its opening has ended.
        RunTransition();
        EXPECT_EQ(Hub().confirm.Get()->txtNotification.Get()->text(),
                  engine::Localization::GetLocalizedString("UI", "Dialogue/Skip/Question"));
        ASSERT_TRUE(Click(c.answer));
        RunTransition();
        // Checked before the overlay is closed below, because closing it during a dialogue reports
        // a skip of its own.
        EXPECT_EQ(heard.skips, c.confirmed ? 1 : 0);
        // A skip is reported through its own callback and must not also count as the end of the
        // phase.
        EXPECT_EQ(heard.endPhases, 0);
        if (!c.confirmed) {
            EXPECT_EQ(ShownText(), Line(2)) << "the phase stays as it was";
            EXPECT_TRUE(Reachable(kNext));
        }
        // After Cancel the overlay is still open, so it is closed here to give the next round a
        // fresh start.
        Hub().CloseDialogue();
        RunTransition();
    }
}

TEST_F(DialogueOverlayTest, TheSkipButtonFollowsItsFlagTheWindowAndItsPlace) {
    struct Case {
        bool skip;
        Dialogue::DialogType window;
        DialogPosition position;
        bool shown;
    };
    // The first row is the plain case that shows the button. Each row that hides it differs from
    // that one in a single thing: the position at the top, the flag, or the missing window.
    const std::vector<Case> cases = {
        {true, Dialogue::DialogType::Basic, DialogPosition::Bottom, true},
        {true, Dialogue::DialogType::Basic, DialogPosition::Middle, true},
        {true, Dialogue::DialogType::Basic, DialogPosition::Top, false},
        {false, Dialogue::DialogType::Basic, DialogPosition::Bottom, false},
        {true, Dialogue::DialogType::None, DialogPosition::Bottom, false},
    };
    Heard heard;
    Play(MakePhase({}), heard);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.skip << " " << static_cast<int>(c.window) << " "
                                        << static_cast<int>(c.position));
        Dialogue::Phase phase = MakePhase({.position = c.position, .skip = c.skip});
        phase.dialog.type = c.window;
        Show(phase, heard);
        // Looks at the button's own active flag, so a hidden parent cannot make the check pass by
        // chance.
        EXPECT_EQ(Overlay().skipButton.Get()->gameObject().activeSelf(), c.shown);
        EXPECT_EQ(Window().gameObject().activeSelf(), c.window != Dialogue::DialogType::None);
    }
}

TEST_F(DialogueOverlayTest, ANewPhaseOnTheSameViewTakesItsNewCallbacks) {
    int first = 0, second = 0;
    // Opened through the hub directly, because Play and Show would use one Heard for both phases
    // and could not tell the callbacks apart.
    Hub().OpenDialogue(
        MakePhase({}), [&first] { ++first; }, nullptr, nullptr);
    Hub().UpdateDialogue(
        MakePhase({}), [&second] { ++second; }, nullptr);
    // The phase has a single line, so one click ends it. The count must land on the second
    // callback, even though the view never changed in between.
    ASSERT_TRUE(Click(kNext));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// The illustration comes from the catalogue once its load ends, and is let go of when the view hides or shows a
// phase without one.
TEST_F(DialogueOverlayTest, TheIllustrationIsLoadedFromTheCatalogueAndReleasedWithTheView) {
    Heard heard;
    Play(MakePhase({.view = ViewType::Intro01, .illustration = "dialogue/intro/town"}), heard);
    // The same view object serves all three phases below, so its pointer and the image's stay
    // usable.
    UIDialogueBaseView* view = Overlay().FindView(ViewType::Intro01);
    engine::Image* image = view->image.Get();
    EXPECT_FALSE(image->enabled()) << "not before the load ends";
    // The test keeps its own handle to the load, and IsValid on it later tells whether the view
    // has released the picture.
    engine::AsyncOperation load = view->IllustrationLoad();
    // The wait is limited to 30, so a load that never ends fails the test and does not hang it.
    ASSERT_TRUE(engine::Runtime::RunUntil([&load] { return load.IsDone(); }, 30));
    EXPECT_TRUE(image->enabled());
    EXPECT_EQ(image->sprite(), "dialogue/intro/town");
    EXPECT_EQ(image->rectTransform()->sizeDelta(), (engine::Vector2{600.0f, 400.0f}));

    // The view type stays the same and only the picture is missing, so the release cannot depend
    // on the view being hidden.
    Show(MakePhase({.view = ViewType::Intro01}), heard);
    EXPECT_FALSE(load.IsValid()) << "the old illustration is released";
    EXPECT_FALSE(image->enabled());
    EXPECT_FALSE(image->HasSprite());

    Show(MakePhase({.view = ViewType::Intro01, .illustration = "dialogue/intro/flowershop"}), heard);
    // The earlier handle is spent, so it is replaced by that of the new load.
    load = view->IllustrationLoad();
    ASSERT_TRUE(engine::Runtime::RunUntil([&load] { return load.IsDone(); }, 30));
    // Closing now hides the view with its picture fully loaded, which is the second way a picture
    // is let go.
    Hub().CloseDialogue();
    EXPECT_FALSE(load.IsValid()) << "released when hidden";
    EXPECT_FALSE(view->gameObject().activeSelf());
}

TEST_F(DialogueOverlayTest, AnIllustrationThatCannotBeLoadedIsLoggedAndTheDialogueGoesOn) {
    Heard heard;
    Play(MakePhase({.view = ViewType::Intro02, .illustration = "dialogue/intro/no_such_picture"}), heard);
    engine::AsyncOperation load = Overlay().FindView(ViewType::Intro02)->IllustrationLoad();
    // A failed load also counts as done, so this wait ends and the log can be checked.
    ASSERT_TRUE(engine::Runtime::RunUntil([&load] { return load.IsDone(); }, 30));
    EXPECT_TRUE(Logged("UIDialogueBaseView::OnSpriteAssetLoaded: failed to load."));
    EXPECT_FALSE(Overlay().FindView(ViewType::Intro02)->image.Get()->enabled());
    // The missing picture must not block the phase: its one line still ends with one click.
    ASSERT_TRUE(Click(kNext));
    EXPECT_EQ(heard.endPhases, 1);
}

// A sprite key is drawn as it is; a visitor's or staff member's template by the first sprite of its look.
TEST_F(DialogueOverlayTest, TheSpeakerIsDrawnFromASpriteOrFromACharactersLook) {
    struct Case {
        const char* character;
        const char* sprite;
    };
    // The first key names a sprite and is used unchanged. The next two name character templates,
    // so the expected sprite lies deeper, in the look of the visitor or the basic dress of the
    // staff member.
    const std::vector<Case> cases = {
        {"character/guide/willow", "character/guide/willow"},
        {"character/visitor/bella", "character/visitor/bella/look/Idle/Entry"},
        {"character/staff/cleaner", "character/staff/cleaner/dress_basic/Idle/Entry"},
        {"", ""},
    };
    Heard heard;
    Play(MakePhase({}), heard);
    // One window serves all cases, so each speaker must also replace the one before.
    engine::Image* speaker = Window().characterImage.Get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character);
        Show(MakePhase({.character = c.character}), heard);
        // The result is not asserted, because a case without a sprite is meant to run out of time
        // here; the next line decides for both kinds.
        engine::Runtime::RunUntil([speaker] { return speaker->enabled(); }, 10);
        EXPECT_EQ(speaker->enabled(), *c.sprite != '\0');
        EXPECT_EQ(speaker->sprite(), c.sprite);
        if (*c.sprite != '\0') {
            // Checks the expected name itself, so a sprite renamed in the catalogue is noticed
            // even if the window still passes the old key on.
            EXPECT_NE(engine::Assets::Find(c.sprite), nullptr) << "a sprite of the catalogue";
        }
    }
}

// A story played by the dialogue manager, as the collection's replay plays it: each click on next goes one phase on,
// and the last ends the dialogue and closes the overlay.
TEST_F(DialogueOverlayTest, AStoryIsPlayedThroughByClicksOnNext) {
    const auto row = Data().Tables()->Dialogue().GetUnit(602001);
    ASSERT_NE(row, nullptr);
    DialogueManager::Instance()->PlayDialogue(row->id);
    ASSERT_TRUE(Hub().dialogue.Get()->isActiveAndEnabled());
    EXPECT_TRUE(Logged("PlayUIManager::OpenDialogue: stackCount=1"));
    // One click for each phase is enough because the phases of this story have one line each. A
    // second line would take a click of its own and leave PhaseIndex behind the loop.
    for (std::size_t phase = 0; phase < row->flow.size(); ++phase) {
        SCOPED_TRACE(phase);
        EXPECT_EQ(DialogueManager::Instance()->PhaseIndex(), static_cast<int>(phase));
        // The text is compared with the table row, so it holds in whichever language is selected.
        EXPECT_EQ(ShownText(), row->flow[phase].dialog.localContents.front().GetLocalizedString());
        ASSERT_TRUE(Click(kNext));
    }
    // Checked without running a transition, since the last click itself ends the dialogue and
    // hides the overlay.
    EXPECT_FALSE(DialogueManager::Instance()->IsOnDialogue());
    EXPECT_FALSE(Hub().dialogue.Get()->gameObject().activeSelf());
    EXPECT_TRUE(Logged("PlayUIManager::OpenDialogue: Closed. stackCount=0"));
}

TEST_F(DialogueOverlayTest, AConfirmedSkipEndsTheWholeStory) {
    DialogueManager::Instance()->PlayDialogue(602002);
    ASSERT_TRUE(DialogueManager::Instance()->IsOnDialogue());
    ASSERT_TRUE(Click(kSkip));
    // The confirm box has to finish opening before its button answers.
    RunTransition();
    ASSERT_TRUE(Click("PlayCanvas/Confirm/Box/OK"));
    // The dialogue is over as soon as the click is handled, while the panels are counted only
    // after the box has had its transition.
    EXPECT_FALSE(DialogueManager::Instance()->IsOnDialogue());
    RunTransition();
    EXPECT_EQ(Hub().NumberOpenPanels(), 0);
}

// The overlay has no closing animation to wait for: a dialogue that starts as another ends is shown, not dropped
// with its manager left waiting for it.
TEST_F(DialogueOverlayTest, ADialogueStartedAsAnotherEndsIsShown) {
    DialogueManager::Instance()->PlayDialogue(602001);
    RunTransition();
    ASSERT_TRUE(FinishDialogue());
    // No frame is run between the end of the first story and this call; that is the moment at
    // which an overlay still busy closing would drop the new one.
    DialogueManager::Instance()->PlayDialogue(602002);
    ASSERT_TRUE(DialogueManager::Instance()->IsOnDialogue());
    // A single panel, so the second story did not open on top of a leftover overlay.
    EXPECT_EQ(Hub().NumberOpenPanels(), 1);
    EXPECT_EQ(
        ShownText(),
        Data().Tables()->Dialogue().GetUnit(602002)->flow.front().dialog.localContents.front().GetLocalizedString());
    ASSERT_TRUE(FinishDialogue());
}

// Closed by anything but its dialogue's end (every panel closing at once), the overlay ends the dialogue, so the
// game does not go on thinking one plays.
TEST_F(DialogueOverlayTest, ClosingTheOverlayAnotherWayEndsItsDialogue) {
    DialogueManager::Instance()->PlayDialogue(602003);
    ASSERT_TRUE(DialogueManager::Instance()->IsOnDialogue());
    Hub().CloseAll();
    // Looked at right after CloseAll with no step between, so the manager must be told during the
    // closing itself.
    EXPECT_FALSE(DialogueManager::Instance()->IsOnDialogue());
    EXPECT_EQ(Hub().NumberOpenPanels(), 0);
    EXPECT_TRUE(Logged("DialogueManager::EndPhase"));
}

TEST_F(DialogueOverlayTest, TheBackKeyDoesNothingWhileADialoguePlays) {
    DialogueManager::Instance()->PlayDialogue(602003);
    ASSERT_TRUE(DialogueManager::Instance()->IsOnDialogue());
    const std::string shown = ShownText();
    // Pressed twice, so that a first press that only prepared something for the next one would
    // also be caught.
    for (int press = 0; press < 2; ++press) {
        engine::InputSystem::InjectEscape();
        engine::Runtime::Step();
    }
    RunTransition();
    // The one open panel is the overlay itself.
    EXPECT_EQ(Hub().NumberOpenPanels(), 1) << "no panel closed and no quit question";
    EXPECT_TRUE(DialogueManager::Instance()->IsOnDialogue());
    // The key must not count as a touch either, so phase and text are unchanged.
    EXPECT_EQ(DialogueManager::Instance()->PhaseIndex(), 0);
    EXPECT_EQ(ShownText(), shown);
    ASSERT_TRUE(FinishDialogue());
    // Once it is over the back key works again.
    engine::InputSystem::InjectEscape();
    engine::Runtime::Step();
    // The overlay was closed with its story, so the one panel now is what the key opened.
    EXPECT_EQ(Hub().NumberOpenPanels(), 1) << "the quit question";
}

} // namespace

namespace {

using IntroReachTest = PlayUITest;

// A fresh start plays the intro over the flower shop; a player closes the first visitor's notices and goes through
// every phase of the intro and its tutorial steps with clicks on the window and on next, in turn.
TEST_F(IntroReachTest, TheIntroPlaysOnAFreshStartAndIsClickedThrough) {
    LoadWithHub();
    // Nothing here starts the dialogue: it must already be running when play begins.
    ASSERT_TRUE(RunUntilPlaying());
    const auto intro = Data().Tables()->Dialogue().GetUnit(Dialogue::Code::Intro);
    ASSERT_NE(intro, nullptr);
    ASSERT_EQ(DialogueManager::Instance()->CurrentDialogue(), intro.get());
    // The first visitor's newspaper and its collection card, over the intro.
    for (int round = 0; round < 5 && Hub().NumberOpenPanels() > 1; ++round) {
        // Whichever of the two is open decides which button to close. The overlay counts as one
        // panel, so the loop ends when it is alone, and the limit of five rounds turns a panel
        // that will not close into a failure at the check below.
        const bool newspaper = Hub().newspaper.Get()->isActiveAndEnabled();
        const char* close = newspaper ? "PlayCanvas/Newspaper/Frame/Close" : "PlayCanvas/CollectionPopup/Frame/Close";
        ASSERT_TRUE(RunUntilReachable(close));
        // Run before the click so the opening is over, and again after it so the panel has left
        // the stack before it is counted.
        RunTransition();
        ASSERT_TRUE(Click(close));
        RunTransition();
    }
    ASSERT_EQ(Hub().NumberOpenPanels(), 1);
    std::vector<Dialogue::ViewType> shown;
    for (std::size_t phase = 0; phase < intro->flow.size(); ++phase) {
        SCOPED_TRACE(phase);
        ASSERT_EQ(DialogueManager::Instance()->PhaseIndex(), static_cast<int>(phase));
        // Noted before the click, because the click moves on to the next phase, and after the last
        // one there is no phase left.
        shown.push_back(Hub().Dialogue()->CurrentView()->type);
        // Even phases are clicked on the window and odd ones on next: phase 0 on the window, phase
        // 1 on next. Each phase takes one click, so every one of them must allow the touch that
        // falls to it.
        ASSERT_TRUE(
            Click(phase % 2 == 0 ? "PlayCanvas/DialogueOverlay/Window" : "PlayCanvas/DialogueOverlay/Buttons/Next"));
    }
    std::vector<Dialogue::ViewType> authored;
    for (const Dialogue::Phase& phase : intro->flow)
        authored.push_back(phase.view.type);
    // Compares order as well as content, so a view shown twice or out of turn fails.
    EXPECT_EQ(shown, authored);
    EXPECT_FALSE(DialogueManager::Instance()->IsOnDialogue());
    EXPECT_FALSE(Hub().Dialogue()->gameObject().activeSelf());
    // The finished intro must be recorded in the player's storage and not only be gone from the
    // screen.
    EXPECT_TRUE(Data().Storages()->Contents().ExistDialogue(intro->id));
    EXPECT_EQ(Hub().NumberOpenPanels(), 0);
}

} // namespace
