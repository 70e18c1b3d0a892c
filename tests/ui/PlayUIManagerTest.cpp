/*
 * Drives the play scene's panel hub through its entries, button clicks and the back key, and
 * checks the stack of open panels, the log lines and what each opener's callback hears. The main
 * fixture brings the scene to play and empties the stack before a test; the first test uses the
 * plain base fixture because it needs the panels of the start. A usual test opens an entry with a
 * recording callback, runs the opening transition, clicks a button by its path, runs the closing
 * transition and compares the record with the stack count. The table tests keep one scene for all
 * their rows, so they clear the log and the stack between rows.
 */
#include "ui/PlayUITestFixture.h"

#include "game/data/DBHandler.h"
#include "game/data/StorageContainer.h"
#include "game/scenes/DialogueManager.h"
#include "game/scenes/VisitorManager.h"
#include "game/scenes/world/WorldManager.h"
#include "game/scenes/world/area/Area.h"
#include "game/tables/ConsumablesTableUnit.h"
#include "game/tables/TableContainer.h"
#include "game/ui/UIPlayMainPanel.h"
#include "game/ui/collection/UICollectionPopup.h"
#include "game/ui/fishing/UIFishingGamePopup.h"
#include "game/ui/popups/UINewspaperPopup.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Application.h"
#include "vantor/UI/UIConfirmPanel.h"

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using Vantor::UI::UIConfirmPanel;

// Its SetUp leaves a playing scene with an empty stack and an empty log, so a test can count
// panels from 0 and read a log line as its own doing.
class PlayUIManagerTest : public PlayUITest {
public:
    // A rule's lambda holds a PlayUIManagerTest&, not the class that TEST_F derives from it, and
    // C++ gives a derived class no protected access through a base reference. This public
    // forwarder lets the lambdas search the log whatever the access of Logged.
    bool Saw(std::string_view fragment) const { return Logged(fragment); }
    // Marks the dialogue of that code seen, so that it does not play.
    static void SeeDialogue(Dialogue::Code code) {
        // The table is looked up by code but the storage records the row's id, hence the detour. A
        // code without a row leaves the storage as it was and reports nothing.
        if (const auto row = Data().Tables()->Dialogue().GetUnit(code))
            Data().Storages()->Contents().AddDialogue(row->id);
    }

protected:
    // The order matters: the start's panels can be closed once play has begun, and the log is
    // cleared last so that lines from the start cannot satisfy a test's check. A fatal failure
    // here makes the test framework skip the test body.
    void SetUp() override {
        PlayUITest::SetUp();
        LoadWithHub();
        ASSERT_TRUE(RunUntilPlaying());
        ClearStack();
        logLines.clear();
    }

    // Closes what play opened at start (the first visitor's notices), through the stack.
    void ClearStack() {
        CloseTheStartsPanels();
        // A fatal assertion returns from this helper alone. In the table tests a panel left open
        // is therefore reported, and the loop still goes on to its next row.
        ASSERT_EQ(Hub().NumberOpenPanels(), 0);
    }

    // What a callback heard: nothing yet, or whether the box was confirmed.
    struct Heard {
        // A count and not a flag, so that a callback run twice can be told from one run once.
        int calls = 0;
        // Stays empty when the callback has not run, and also when it ran with results of another
        // type than the confirm panel's. Read it together with calls to tell the two apart.
        std::optional<bool> isConfirm;
        // No stack has -1 panels, so a callback that did not run differs from one that ran with
        // the stack empty, which gives 0.
        int stackCountInCallback = -1;
    };
    // The callback keeps a reference to the record, so the Heard must outlive the panel it was
    // handed to. This is why the tests close their panels before the record goes out of scope.
    static IPlayUIManager::CloseCallback Record(Heard& heard) {
        return [&heard](const std::any& results) {
            ++heard.calls;
            // The pointer form of any_cast gives null for another type instead of throwing, so the
            // same recorder serves panels with their own result types; for those just the call is
            // counted.
            if (const auto* answer = std::any_cast<UIConfirmPanel::Results>(&results))
                heard.isConfirm = answer->isConfirm;
            // Taken inside the callback, because it shows whether the hub removed the panel before
            // or after answering the opener.
            heard.stackCountInCallback = Hub().NumberOpenPanels();
        };
    }

    // The stack grows at the back, so back() is the top and front() the bottom. Null means either
    // an empty stack or a top panel that is not a UIConfirmPanel; comparing the result with a
    // given panel fails in both cases.
    static UIConfirmPanel* Top() {
        const auto& opened = Hub().Opened();
        return opened.empty() ? nullptr : dynamic_cast<UIConfirmPanel*>(opened.back().Get());
    }
};

using PlayUIStartTest = PlayUITest;

// Runs on the plain fixture, since the other one would close these panels in SetUp. The stack
// count goes 2 (intro and newspaper), 2 (intro and card), 1 (intro) and 0 once the dialogue is
// finished.
TEST_F(PlayUIStartTest, FirstVisitorsNewspaperThenItsCardCloseByClickAndTheBuyerIsCalled) {
    // A fresh save: the intro's overlay, over it the first visitor's newspaper, then that visitor's collection card.
    LoadWithHub();
    ASSERT_TRUE(RunUntilPlaying());
    ASSERT_TRUE(RunUntilReachable("PlayCanvas/Newspaper/Frame/Close"));
    ASSERT_EQ(Hub().NumberOpenPanels(), 2);
    ASSERT_TRUE(Hub().dialogue.Get()->isActiveAndEnabled()) << "the intro, drawn under the newspaper";
    // The intro and the newspaper start in the same frames; either may be pushed first.
    EXPECT_TRUE(Logged("PlayUIManager::OpenNewspaper: stackCount=1") ||
                Logged("PlayUIManager::OpenNewspaper: stackCount=2"));
    const std::string headline = Hub().newspaper.Get()->_newsText.Get()->text();
    EXPECT_FALSE(headline.empty());
    EXPECT_EQ(headline.find("{0}"), std::string::npos) << "the visitor's name is in the headline";
    // Counts the manual calls among those waiting in the flower shop, so a visitor waiting there
    // with another call type does not shift the number.
    const auto waitingCalls = [] {
        int calls = 0;
        for (const Visitor::Call& call :
             WorldManager::Instance()->GetArea(Managed::AreaCode::FlowerShop)->WaitingVisitors())
            calls += call.callType == Visitor::CallType::Manual ? 1 : 0;
        return calls;
    };
    // Taken while the newspaper is still open and compared as a difference, so calls already
    // waiting do not matter: the card's close must add exactly one.
    const int callsBefore = waitingCalls();

    RunTransition();
    ASSERT_TRUE(Click("PlayCanvas/Newspaper/Frame/Close"));
    // The newspaper leaves the stack (2 to 1), its close callback pushes the card (1 to 2), and
    // the close line is written after that, hence 2 and not 1.
    EXPECT_TRUE(Logged("PlayUIManager::OpenNewspaper: Closed. stackCount=2")) << "the card follows at once";
    ASSERT_TRUE(Hub().IsOpenedCollectionPopup());
    UICollectionPopup& card = *Hub().collectionPopup.Get();
    EXPECT_EQ(card.code(), Managed::Code::Visitor);
    EXPECT_TRUE(Data().Storages()->Visitor().ExistVisitor(card.id())) << "the visitor of the newspaper, collected";
    EXPECT_EQ(card._name->text(),
              Data().GetManagedTableUnit(Managed::Code::Visitor, card.id())->localName.GetLocalizedString());
    EXPECT_FALSE(card.lockImage->activeSelf());
    ASSERT_TRUE(RunUntilReachable("PlayCanvas/CollectionPopup/Frame/Close"));
    // The newspaper panel is already closed here, yet the manager still counts as on it: that
    // state lasts until the card is closed too.
    EXPECT_TRUE(VisitorManager::Instance()->IsOnNewspaper()) << "no buyer before the card is closed";
    RunTransition();
    ASSERT_TRUE(Click("PlayCanvas/CollectionPopup/Frame/Close"));
    EXPECT_TRUE(Logged("PlayUIManager::OpenCollectionPopup: Closed. stackCount=1"));
    // The log is not cleared anywhere in this test, so the check also covers the steps before the
    // card's close.
    EXPECT_FALSE(Logged("PlayUIManager::OpenNotReadyPopup"));
    // Checked before the closing transition runs, so the state must change and the visitor must be
    // called within the click itself, not at the end of the animation.
    EXPECT_FALSE(VisitorManager::Instance()->IsOnNewspaper());
    EXPECT_EQ(waitingCalls(), callsBefore + 1) << "the visitor of the newspaper is called to the flower shop";
    RunTransition();
    EXPECT_FALSE(Hub().IsOpenedCollectionPopup());
    // The one panel left is the intro's overlay, which FinishDialogue then plays to its end.
    EXPECT_EQ(Hub().NumberOpenPanels(), 1);
    ASSERT_TRUE(FinishDialogue());
    EXPECT_EQ(Hub().NumberOpenPanels(), 0);
}

// One row per rule of the entry every panel shares.
struct EntryRule {
    const char* name;
    // Runs inside the one test on the shared hub. A fatal assertion in it returns from this
    // function alone, so the remaining rules still run.
    std::function<void(PlayUIManagerTest&)> check;
};

// The rules use the simple text panels because they need no game data, but they describe how the
// hub treats its stack, its callbacks and its close lines.
TEST_F(PlayUIManagerTest, EntryRules) {
    const std::vector<EntryRule> rules = {
        {"an open panel is not opened again and its second callback never runs",
         [](PlayUIManagerTest&) {
             Heard first, second;
             Hub().OpenNotification("first", "", "", Record(first));
             Hub().OpenNotification("second", "", "", Record(second));
             EXPECT_EQ(Hub().NumberOpenPanels(), 1);
             RunTransition();
             ASSERT_TRUE(Click("PlayCanvas/Notification/Box/OK"));
             RunTransition();
             EXPECT_EQ(first.calls, 1);
             EXPECT_EQ(first.isConfirm, std::optional<bool>(true));
             // Read after the first panel has closed and its animation has ended, so it also shows
             // that the dropped request is not kept for later.
             EXPECT_EQ(second.calls, 0);
         }},
        {"a panel in its closing animation is not opened again",
         [](PlayUIManagerTest&) {
             Heard first, again;
             Hub().OpenConfirm("question", "", "", "", Record(first));
             RunTransition();
             ASSERT_TRUE(Click("PlayCanvas/Confirm/Box/Cancel"));
             // No transition runs between the click and this call, so the panel is still animating
             // shut. It has already left the stack by then, which means a stack count of 0 does
             // not tell that a panel can be opened again.
             Hub().OpenConfirm("again", "", "", "", Record(again));
             RunTransition();
             EXPECT_EQ(first.isConfirm, std::optional<bool>(false));
             EXPECT_EQ(again.calls, 0);
             EXPECT_EQ(Hub().NumberOpenPanels(), 0);
         }},
        {"the panel is off the stack before the opener's callback",
         [](PlayUIManagerTest&) {
             Heard heard;
             Hub().OpenSimpleNotification("simple", Record(heard));
             RunTransition();
             ASSERT_TRUE(Click("PlayCanvas/SimpleNotification/Box/OK"));
             // Read straight after the click: 0 and not -1 proves both that the callback ran
             // without waiting for the animation and that the panel was already off the stack.
             EXPECT_EQ(heard.stackCountInCallback, 0);
             RunTransition();
         }},
        {"a close callback may open further panels, and the close line counts them",
         [](PlayUIManagerTest& test) {
             Heard inner;
             Hub().OpenConfirm("outer", "", "", "",
                               [&inner](const std::any&) { Hub().OpenNotification("inner", "", "", Record(inner)); });
             EXPECT_TRUE(test.Saw("PlayUIManager::OpenConfirm: stackCount=1"));
             RunTransition();
             ASSERT_TRUE(Click("PlayCanvas/Confirm/Box/OK"));
             EXPECT_TRUE(test.Saw("PlayUIManager::OpenNotification: stackCount=1"));
             // Opening the outer panel makes 1, its close makes 0, its callback pushes the inner
             // one and makes 1 again, and the line written last carries that 1. The inner panel
             // opens nothing on closing, so its own line ends with 0.
             EXPECT_TRUE(test.Saw("PlayUIManager::OpenConfirm: Closed. stackCount=1"));
             RunTransition();
             ASSERT_TRUE(Click("PlayCanvas/Notification/Box/OK"));
             RunTransition();
             EXPECT_EQ(inner.calls, 1);
             EXPECT_TRUE(test.Saw("PlayUIManager::OpenNotification: Closed. stackCount=0"));
         }},
        {"a panel closed from the middle leaves the stack from there, the top stays",
         [](PlayUIManagerTest&) {
             Hub().OpenConfirm("bottom", "", "", "", nullptr);
             Hub().OpenNotification("middle", "", "", nullptr);
             Hub().OpenSimpleNotification("top", nullptr);
             ASSERT_EQ(Hub().NumberOpenPanels(), 3);
             RunTransition();
             // Three panels are open and the second is closed directly. The two checks of front
             // and back below show that neither neighbour moved or closed with it.
             Hub().notification.Get()->Close();
             ASSERT_EQ(Hub().NumberOpenPanels(), 2);
             EXPECT_EQ(Top(), Hub().simpleNotification.Get());
             EXPECT_EQ(Hub().Opened().front().Get(), Hub().confirm.Get());
             RunTransition();
             Hub().CloseAll();
             RunTransition();
         }},
        {"an empty text pushes nothing and answers no at once",
         [](PlayUIManagerTest& test) {
             // The four entries that need a text get an empty one. The first has a title, which
             // shows that a title does not stand in for the missing text.
             for (auto open : std::vector<std::function<void(IPlayUIManager::CloseCallback)>>{
                      [](auto cb) { Hub().OpenNotification("", "title", "", cb); },
                      [](auto cb) { Hub().OpenSimpleNotification("", cb); },
                      [](auto cb) { Hub().OpenConfirm("", "", "", "", cb); },
                      [](auto cb) { Hub().OpenNotReadyPopup("", "", "", cb); }}) {
                 Heard heard;
                 open(Record(heard));
                 // No transition and no click come before this, so the answer must arrive inside
                 // the open call. It has the form of a confirm panel's refusal, so an opener needs
                 // no extra case for it.
                 EXPECT_EQ(heard.calls, 1);
                 EXPECT_EQ(heard.isConfirm, std::optional<bool>(false));
                 EXPECT_EQ(Hub().NumberOpenPanels(), 0);
             }
             EXPECT_TRUE(test.Saw("error: PlayUIManager::OpenNotification: no text to show"));
             EXPECT_TRUE(test.Saw("error: PlayUIManager::OpenNotReadyPopup: no text to show"));
         }},
    };
    for (const EntryRule& rule : rules) {
        SCOPED_TRACE(rule.name);
        // Rows open the same panels and write the same lines; without this, a line left by an
        // earlier rule could make a later check pass.
        logLines.clear();
        rule.check(*this);
        ClearStack();
    }
}

// These entries all end in the one shared not-ready notice, so the opener receives the notice's
// confirm result, and a second call falls under the rule that an open panel is not opened again.
TEST_F(PlayUIManagerTest, NotReadyEntriesHandTheNoticesResultToTheCaller) {
    const std::vector<std::pair<const char*, std::function<void(IPlayUIManager::CloseCallback)>>> entries = {
        {"OpenFishingPopup", [](auto cb) { Hub().OpenFishingPopup(nullptr, cb); }},
        {"OpenAquariumDisplay", [](auto cb) { Hub().OpenAquariumDisplay(cb); }},
        {"OpenFishingLevelupPopup", [](auto cb) { Hub().OpenFishingLevelupPopup(cb); }},
        {"OpenGamblePanel", [](auto cb) { Hub().OpenGamblePanel(cb); }},
    };
    for (const auto& [name, open] : entries) {
        SCOPED_TRACE(name);
        logLines.clear();
        Heard heard, dropped;
        open(Record(heard));
        EXPECT_TRUE(Logged("PlayUIManager::OpenNotReadyPopup: stackCount=1"));
        open(Record(dropped));
        EXPECT_EQ(Hub().NumberOpenPanels(), 1) << "dropped while the notice is shown";
        RunTransition();
        const auto* shown = Hub().notReadyPopup.Get()->txtNotification.Get();
        EXPECT_FALSE(shown->text().empty());
        // A single space would pass the check for a non-empty text above, so it is ruled out
        // separately.
        EXPECT_NE(shown->text(), " ") << "a blank text shows the notice's own message";
        ASSERT_TRUE(Click("PlayCanvas/NotReadyPopup/Box/OK"));
        RunTransition();
        EXPECT_EQ(heard.isConfirm, std::optional<bool>(true));
        // The notice has been confirmed and closed by now, so the second opener was neither
        // answered with the first nor served afterwards.
        EXPECT_EQ(dropped.calls, 0);
        EXPECT_TRUE(Logged("PlayUIManager::OpenNotReadyPopup: Closed. stackCount=0"));
    }
}

// Every entry of the hub, with arguments a caller would pass. Each opens its panel or, until that panel is built,
// the not-ready notice; either way the opener hears the close once and the lines are the entry's or the notice's.
TEST_F(PlayUIManagerTest, EveryEntryOpensItsPanelOrTheNoticeAndAnswersOnce) {
    using Cb = IPlayUIManager::CloseCallback;
    // Static, so the lambda can name it without capturing it, and it outlives the panel that
    // receives it.
    static const ConsumablesTableUnit ticket;
    const UIMessageScrollerData message{false, {}, "hello", "friend", "id", "", "1", ""};
    const Managed::Item coins(Managed::Code::Currency, static_cast<int>(Managed::CurrencyCode::Coin), 1000);
    const std::vector<std::pair<std::string_view, std::function<void(Cb)>>> entries = {
        {"OpenItem", [](Cb cb) { Hub().OpenItem(1, 1, 0, cb); }},
        {"OpenFacility", [](Cb cb) { Hub().OpenFacility(1, cb); }},
        {"OpenAreaProduct", [](Cb cb) { Hub().OpenAreaProduct(1, cb); }},
        {"OpenStaff", [](Cb cb) { Hub().OpenStaff(1, cb); }},
        {"OpenAdsReward", [coins](Cb cb) { Hub().OpenAdsReward("title", coins, 2000, cb); }},
        {"OpenSpriteConfirm", [](Cb cb) { Hub().OpenSpriteConfirm("", 3, "name", "question", "", "", cb); }},
        {"OpenConfirm", [](Cb cb) { Hub().OpenConfirm("question", "", "", "", cb); }},
        {"OpenSimpleNotification", [](Cb cb) { Hub().OpenSimpleNotification("simple", cb); }},
        {"OpenNotification", [](Cb cb) { Hub().OpenNotification("general", "", "", cb); }},
        {"OpenNotReadyPopup", [](Cb cb) { Hub().OpenNotReadyPopup(" ", "", "", cb); }},
        {"OpenNewspaper", [](Cb cb) { Hub().OpenNewspaper(1, cb); }},
        {"OpenReconnectionRewardPopup", [](Cb cb) { Hub().OpenReconnectionRewardPopup(1, cb); }},
        {"OpenSkipableRewardedAdPopup", [](Cb cb) { Hub().OpenSkipableRewardedAdPopup(ticket, 2, cb); }},
        {"OpenRandomBoxResult", [coins](Cb cb) { Hub().OpenRandomBoxResult(coins, cb); }},
        {"OpenAccountWithdrawPopup", [](Cb cb) { Hub().OpenAccountWithdrawPopup(cb); }},
        {"OpenRewardPopup", [coins](Cb cb) { Hub().OpenRewardPopup({coins}, cb); }},
        {"OpenExpPassPopup", [](Cb cb) { Hub().OpenExpPassPopup(cb); }},
        {"OpenQuestPopup", [](Cb cb) { Hub().OpenQuestPopup(cb); }},
        {"OpenOpinionPopup", [](Cb cb) { Hub().OpenOpinionPopup(cb); }},
        {"OpenRequestReviewPopup", [](Cb cb) { Hub().OpenRequestReviewPopup(true, cb); }},
        {"OpenAcquisitionNotification", [](Cb cb) { Hub().OpenAcquisitionNotification("", "new", cb); }},
        {"OpenADSalesmanPopup",
         [](Cb cb) {
             Hub().OpenADSalesmanPopup(
                 "salesman", Managed::Identity(Managed::Code::Currency, static_cast<int>(Managed::CurrencyCode::Coin)),
                 1.5f, 500, cb);
         }},
        {"OpenADMusicianPopup", [](Cb cb) { Hub().OpenADMusicianPopup("musician", 3, cb); }},
        {"OpenCollectionPanel",
         [](Cb cb) { Hub().OpenCollectionPanel(UICollectionPanelTypes::Category::Visitor, 0, cb); }},
        {"OpenCollectionPopup", [](Cb cb) { Hub().OpenCollectionPopup(601001, Managed::Code::Visitor, true, cb); }},
        {"OpenADPromotionPopup", [](Cb cb) { Hub().OpenADPromotionPopup(cb); }},
        {"OpenStaffContents",
         [](Cb cb) { Hub().OpenStaffContents(1, UIStaffContentsPopupTypes::contentsType::Dress, cb); }},
        {"OpenStaffStoryPopup", [](Cb cb) { Hub().OpenStaffStoryPopup(1, cb); }},
        {"OpenInventoryPanel", [](Cb cb) { Hub().OpenInventoryPanel(UIInventoryPopup::Category::Harvest, cb); }},
        {"OpenInventoryItemPopup", [coins](Cb cb) { Hub().OpenInventoryItemPopup(coins, cb); }},
        {"OpenInventoryItemDropPopup", [coins](Cb cb) { Hub().OpenInventoryItemDropPopup(coins, cb); }},
        // Their first opening plays a dialogue of its own: seen here, so that the panel is alone on the stack.
        {"OpenHarvestPopup",
         [](Cb cb) {
             SeeDialogue(Dialogue::Code::OpenHarvestUI);
             Hub().OpenHarvestPopup(1, FacilityLayout::Code{}, cb);
         }},
        {"OpenFactoryPanel",
         [](Cb cb) {
             SeeDialogue(Dialogue::Code::OpenFactoryUI);
             Hub().OpenFactoryPanel(ItemMaking::Category{}, cb);
         }},
        {"OpenDeliveryPopup",
         [](Cb cb) {
             SeeDialogue(Dialogue::Code::OpenDeliveryUI);
             Hub().OpenDeliveryPopup(cb);
         }},
        {"OpenFishingPopup", [](Cb cb) { Hub().OpenFishingPopup(nullptr, cb); }},
        // A running game asks before it closes: the marker is stopped, so that the close below closes it.
        {"OpenMiniGamePopup",
         [](Cb cb) {
             Hub().OpenMiniGamePopup(nullptr, {}, cb);
             Hub().fishingGamePopup.Get()->StopUpdateSlider();
         }},
        {"OpenFishingResult", [](Cb cb) { Hub().OpenFishingResult(1, cb); }},
        {"OpenAquariumDisplay", [](Cb cb) { Hub().OpenAquariumDisplay(cb); }},
        {"OpenFishingLevelupPopup", [](Cb cb) { Hub().OpenFishingLevelupPopup(cb); }},
        {"OpenStorePanel", [](Cb cb) { Hub().OpenStorePanel(Store::Category::Package, cb); }},
        {"OpenStoreConfirmPopup", [](Cb cb) { Hub().OpenStoreConfirmPopup(1, cb); }},
        {"OpenPlazaShopPopup", [](Cb cb) { Hub().OpenPlazaShopPopup(PlazaShop::Category{}, cb); }},
        {"OpenPlazaShopConfirmPopup", [](Cb cb) { Hub().OpenPlazaShopConfirmPopup(1, PlazaShop::Category{}, cb); }},
        {"OpenGamblePanel", [](Cb cb) { Hub().OpenGamblePanel(cb); }},
        {"OpenGambleResultPopup", [coins](Cb cb) { Hub().OpenGambleResultPopup({coins}, cb); }},
        {"OpenOption", [](Cb cb) { Hub().OpenOption(cb); }},
        {"OpenSocialPanel", [](Cb cb) { Hub().OpenSocialPanel(cb); }},
        {"OpenEditUserNicknamePopup", [](Cb cb) { Hub().OpenEditUserNicknamePopup(cb); }},
        {"OpenEditUserIconPopup", [](Cb cb) { Hub().OpenEditUserIconPopup(cb); }},
        {"OpenFriendRequestPopup", [](Cb cb) { Hub().OpenFriendRequestPopup(cb); }},
        {"OpenMailPopup", [](Cb cb) { Hub().OpenMailPopup(cb); }},
        {"OpenMiniMapPopup", [](Cb cb) { Hub().OpenMiniMapPopup(cb); }},
        {"OpenMessagePopup", [message](Cb cb) { Hub().OpenMessagePopup(message, cb); }},
        // Today's bonus taken, so the popup opens without the due day's reward choice over it.
        {"OpenDailyBonus",
         [](Cb cb) {
             ContentsStorage& contents = AppDataManager::Instance()->Storages()->Contents();
             contents.SetDailyBonusRewarded(contents.GetDailyBonusDay());
             Hub().OpenDailyBonus(cb);
         }},
    };
    // The dialogue entry has its own tests (UIDialogueOverlayTest).
    EXPECT_EQ(entries.size() + 1, PlayUIManager::Catalogue().size()) << "every entry of the catalogue is called here";
    // The rows share one scene, so what a row stores, such as a dialogue marked seen or the daily
    // bonus taken, holds for the rows after it.
    for (const auto& [name, open] : entries) {
        SCOPED_TRACE(std::string(name));
        logLines.clear();
        // The catalogue says what to expect of the log: closeLabel is the name used in the close
        // line, which may differ from the entry's, and openLine tells whether the entry writes an
        // opening line.
        const PlayUIManager::EntryInfo info = PlayUIManager::Entry(name);
        EXPECT_EQ(info.name, name) << "in the catalogue";
        Heard heard;
        open(Record(heard));
        // A request dropped in silence also comes here, with an empty stack and no answer, and
        // then fails the count below. An entry must either show a panel or answer.
        if (Hub().NumberOpenPanels() == 0 || heard.calls == 1) {
            // The panel decided not to show itself: it answered at once (the mail popup without a session leaves
            // its notice shown).
            EXPECT_EQ(heard.calls, 1);
            ClearStack();
            continue;
        }
        // The entry's panel is pushed before it opens; what it opens over itself comes after it.
        Vantor::UI::UIPanel* shown = Hub().Opened().front().Get();
        // An entry that leads to the notice logs under the notice's name. OpenGamblePanel, for
        // example, is expected to write "OpenNotReadyPopup: stackCount=1" and to close under that
        // same label.
        const bool notice = shown == Hub().notReadyPopup.Get();
        const std::string label(notice ? "OpenNotReadyPopup" : info.closeLabel);
        const bool openLine = notice || info.openLine;
        // Both sides are compared as truth values, so an entry whose catalogue row has no opening
        // line fails if it writes one.
        EXPECT_EQ(Logged("PlayUIManager::" + std::string(notice ? "OpenNotReadyPopup" : name) + ": stackCount=1"),
                  openLine);
        RunTransition();
        // Closes the entry's own panel at the bottom of the stack; panels opened over it stay, as
        // the rule about closing from the middle shows.
        shown->Close();
        // Read before the transition can change the count, because the close line carries the
        // number at that moment: 0 if the panel was alone, 1 if one panel lay over it or was
        // opened by its close callback.
        const int left = Hub().NumberOpenPanels();
        RunTransition();
        EXPECT_EQ(heard.calls, 1);
        EXPECT_TRUE(Logged("PlayUIManager::" + label + ": Closed. stackCount=" + std::to_string(left)));
        // Removes what the entry opened over itself while the record its callback refers to is
        // still in scope.
        ClearStack();
    }
}

// With nothing to show, the hub opens the general notification in place of the reward popup, and
// the opener is answered once that notice is confirmed.
TEST_F(PlayUIManagerTest, AnEmptyRewardListShowsANoticeAndAnswersTheOpenerOnce) {
    int calls = 0;
    Hub().OpenRewardPopup({}, [&calls](const std::any&) { ++calls; });
    ASSERT_EQ(Top(), Hub().notification.Get()) << "the notice, not the reward popup";
    // The expected text is looked up by key in the language now chosen, so the check does not
    // depend on one translation.
    EXPECT_EQ(Hub().notification.Get()->txtNotification.Get()->text(),
              engine::Localization::GetLocalizedString("UI", "Popup/Reward/Empty"));
    RunTransition();
    ASSERT_TRUE(Click("PlayCanvas/Notification/Box/OK"));
    RunTransition();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Hub().NumberOpenPanels(), 0);
}

// The replacement notice needs the panel that is already open, and a second opening of it is
// dropped together with its callback. The reward entry must therefore answer by itself, or its
// opener would wait for good.
TEST_F(PlayUIManagerTest, AnEmptyRewardListWhileTheNotificationIsShownStillAnswersTheOpenerOnce) {
    Heard shown, reward;
    Hub().OpenNotification("already shown", "", "", Record(shown));
    Hub().OpenRewardPopup({}, Record(reward));
    EXPECT_EQ(reward.calls, 1) << "its notice cannot show, so the opener is answered at once";
    EXPECT_EQ(Hub().NumberOpenPanels(), 1);
    RunTransition();
    ASSERT_TRUE(Click("PlayCanvas/Notification/Box/OK"));
    RunTransition();
    EXPECT_EQ(shown.calls, 1);
    // Still 1 after the older notice has closed: that close answers its own opener and does not
    // reach the reward's a second time.
    EXPECT_EQ(reward.calls, 1);
    EXPECT_EQ(Hub().NumberOpenPanels(), 0);
}

// An empty stack with the main panel visible is what the other tests rest on: ClearStack expects 0
// panels, and the back key asks to quit when it finds none.
TEST_F(PlayUIManagerTest, TheMainPanelStaysOffTheStack) {
    // The world's calls on the main panel (call-menu focus, a guide notice) and OpenMain push nothing.
    ASSERT_EQ(Hub().MainPanel(), Hub().main.Get());
    Hub().MainPanel()->FocusCallMenu(true);
    Hub().MainPanel()->GuideNotification().ShowTrashNotification();
    Hub().OpenMain();
    EXPECT_TRUE(Hub().main.Get()->gameObject().activeInHierarchy());
    EXPECT_EQ(Hub().NumberOpenPanels(), 0);
    EXPECT_FALSE(Hub().IsOpenedCollectionPopup());
}

TEST_F(PlayUIManagerTest, BackKeyWithNoPanelAsksToQuitAndBackAgainGoesOn) {
    engine::InputSystem::InjectEscape();
    engine::Runtime::Step();
    ASSERT_EQ(Top(), Hub().confirm.Get());
    EXPECT_EQ(Hub().confirm.Get()->txtNotification.Get()->text(), Data().Tables()->LocalData().AppShutdown());
    // Needed before the second key press, because the back key leaves a panel alone during its
    // opening animation.
    RunTransition();
    engine::InputSystem::InjectEscape();
    engine::Runtime::Step();
    RunTransition();
    EXPECT_EQ(Hub().NumberOpenPanels(), 0);
    // The back key answers the quit question with no; quitting takes a click on OK, as the last
    // test does.
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    EXPECT_TRUE(Logged("PlayUIManager::OpenConfirm: Closed. stackCount=0"));
}

// Two wrong outcomes are told apart: a closed panel would leave 0 on the stack, and a quit
// question over it would make 2 and change the top.
TEST_F(PlayUIManagerTest, BackKeyLeavesAPanelInItsOpeningAnimation) {
    Hub().OpenNotification("opening", "", "", nullptr);
    engine::InputSystem::InjectEscape();
    engine::Runtime::Step();
    EXPECT_EQ(Hub().NumberOpenPanels(), 1);
    EXPECT_EQ(Top(), Hub().notification.Get()) << "no quit question either";
    RunTransition();
    engine::InputSystem::InjectEscape();
    engine::Runtime::Step();
    RunTransition();
    EXPECT_EQ(Hub().NumberOpenPanels(), 0) << "once open, the back key closes it";
}

TEST_F(PlayUIManagerTest, BackKeyDoesNothingWhileADialoguePlays) {
    // 0 stands for nothing found. The inner condition keeps the first row that has a non-empty
    // flow, and the assertion after the loops stops the test if the tables hold none.
    int id = 0;
    for (const auto& category : Data().Tables()->Dialogue().categoryDataList)
        for (const auto& row : category.list)
            if (id == 0 && !row->flow.empty())
                id = row->id;
    ASSERT_NE(id, 0);
    DialogueManager::Instance()->PlayDialogue(id);
    ASSERT_TRUE(DialogueManager::Instance()->IsOnDialogue());
    // The overlay counts as a panel on the stack, so the back key would find something to close
    // here. The dialogue itself has to hold the key off.
    ASSERT_EQ(Hub().NumberOpenPanels(), 1) << "the overlay";
    engine::InputSystem::InjectEscape();
    engine::Runtime::Step();
    EXPECT_EQ(Hub().NumberOpenPanels(), 1) << "neither closed nor the quit question";
    EXPECT_TRUE(DialogueManager::Instance()->IsOnDialogue());
    ASSERT_TRUE(FinishDialogue());
    EXPECT_EQ(Hub().NumberOpenPanels(), 0);
}

// Follows a quit from the key to the saved data: the question is confirmed, the quitting notice is
// raised, and the storage changed in memory must then be found in the preferences.
TEST_F(PlayUIManagerTest, QuittingByTheBackKeyWritesTheDirtyStorages) {
    // A gain not yet saved: only the quit can write it.
    Data().Storages()->Currency().Increase(Managed::CurrencyCode::Coin, 5, Managed::CollectHow::Test);
    // Read after the gain, so the amount includes the 5 coins and an older saved state would not
    // match it.
    const std::int64_t coins = Data().Storages()->Currency().GetAmount(Managed::CurrencyCode::Coin);
    // Removes any copy saved earlier, so a key found after quitting must have been written since
    // this line.
    engine::PlayerPrefs::DeleteKey("Currency");

    engine::InputSystem::InjectEscape();
    engine::Runtime::Step();
    RunTransition();
    ASSERT_TRUE(Click("PlayCanvas/Confirm/Box/OK"));
    ASSERT_TRUE(engine::Application::IsQuitRequested());
    // The click leaves a quit request; the test then raises the quitting notice itself, and the
    // storages are expected to be written by the time it returns.
    engine::Application::NotifyQuitting();

    ASSERT_TRUE(engine::PlayerPrefs::HasKey("Currency"));
    // A fresh storage filled from the saved text, so the comparison reads what was written and not
    // the live object in memory.
    CurrencyStorage stored;
    stored.Overwrite(engine::PlayerPrefs::GetString("Currency"));
    EXPECT_EQ(stored.GetAmount(Managed::CurrencyCode::Coin), coins);
    // The local write does not count as an upload: the currency type must still be marked as
    // pending afterwards.
    EXPECT_TRUE(
        Data().DBHandler()->PendingUploadTypes().HasValue(static_cast<std::int64_t>(StorageContainer::Type::Currency)))
        << "the upload waits for the next save";
}

} // namespace
