/*
 * Opens the reward popups through the UI hub and checks both what they draw and what they report
 * when closed. Each test passes in a callback built by Record, clicks a button by its scene path,
 * then reads the call count and the std::any result from a Heard. The fixture first closes
 * whatever the start has opened, so the stackCount numbers in the log lines can be matched
 * exactly. The cases of a test share one loaded scene, so a pass has to leave the panel stack
 * empty for the next one.
 */
#include "ui/LocalizedUIText.h"
#include "ui/PlayUITestFixture.h"

#include "game/data/StorageContainer.h"
#include "game/scenes/QuestManager.h"
#include "game/tables/ConsumablesTableUnit.h"
#include "game/tables/TableContainer.h"
#include "game/ui/UIManagedItem.h"
#include "game/ui/reward/UIAcquisitionNotification.h"
#include "game/ui/reward/UIAdsRewardPanel.h"
#include "game/ui/reward/UIRandomBoxResult.h"
#include "game/ui/reward/UIRewardPopup.h"
#include "game/ui/reward/UIRewardScrollerCell.h"
#include "game/ui/reward/UIRewardScrollerController.h"
#include "game/ui/reward/UIRewardScrollerView.h"
#include "game/ui/reward/UISkipableRewardedAdPopup.h"

#include "engine/localization/Localization.h"

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// The id of a currency item is the number of its CurrencyCode, so a cell's Item().id can be
// compared with a cast code.
Managed::Item Coins(std::int64_t amount) {
    return {Managed::Code::Currency, static_cast<int>(Managed::CurrencyCode::Coin), amount};
}

Managed::Item Gems(std::int64_t amount) {
    return {Managed::Code::Currency, static_cast<int>(Managed::CurrencyCode::Gem), amount};
}

class UIRewardPopupsTest : public PlayUITest {
protected:
    void SetUp() override {
        PlayUITest::SetUp();
        LoadWithHub();
        ASSERT_TRUE(RunUntilPlaying());
        // The first visitor's newspaper and card come first on a fresh save.
        for (int round = 0; round < 10 && Hub().NumberOpenPanels() > 0; ++round) {
            // Closing one panel may bring up the next, so the closing repeats. The limit of ten
            // rounds keeps a start that never settles from hanging the test; the assertion after
            // the loop then reports it.
            RunTransition();
            Hub().CloseAll();
        }
        RunTransition();
        ASSERT_EQ(Hub().NumberOpenPanels(), 0);
        // The start logs openings and closings of its own, which must not satisfy a later Logged
        // check.
        logLines.clear();
    }

    // The callback's calls and the last result it heard.
    struct Heard {
        // Tests expect exactly 1, so both a close that is not reported and one reported twice
        // fail.
        int calls = 0;
        std::any results;
    };
    // The callback holds a reference, so the Heard must outlive the popup's closing; tests declare
    // it inside the loop and close the popup in the same pass. The result is copied, so it can
    // still be read after the callback has returned.
    static IPlayUIManager::CloseCallback Record(Heard& heard) {
        return [&heard](const std::any& results) {
            ++heard.calls;
            heard.results = results;
        };
    }

    static const ConsumablesTableUnit& SkipAdsTicket() {
        const auto [row, amount] = Data().GetConsumablesData(Managed::ConsumablesCode::SkipAds);
        static_cast<void>(amount);
        // A fatal ASSERT cannot be used here because it needs a function returning void.
        EXPECT_NE(row, nullptr);
        return *row;
    }
};

// One reward is drawn on the single card with the list hidden, several in the list with the card
// hidden. The second case has coins at both ends: 1000 and 20 must stay in cells 0 and 2 with the
// gems between them, not become one cell of 1020.
TEST_F(UIRewardPopupsTest, OneRewardShowsItsCardSeveralAListInTheGivenOrder) {
    struct Case {
        const char* name;
        std::vector<Managed::Item> rewards;
    };
    const std::vector<Case> cases = {
        {"one", {Coins(1500)}},
        {"several, never merged", {Coins(1000), Gems(5), Coins(20)}},
    };
    UIRewardPopup& popup = *Hub().rewardPopup.Get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Heard heard;
        Hub().OpenRewardPopup(c.rewards, Record(heard));
        EXPECT_TRUE(Logged("PlayUIManager::OpenRewardPopup: stackCount=1"));
        RunTransition();
        const bool several = c.rewards.size() > 1;
        EXPECT_EQ(popup.singleRewardCell.Get()->gameObject().activeInHierarchy(), !several);
        EXPECT_EQ(popup.view.Get()->gameObject().activeInHierarchy(), several);
        if (several) {
            const auto& shown = popup.view.Get()->uiRewardScrollerController.Get()->CurrentData();
            ASSERT_EQ(shown.size(), c.rewards.size());
            for (std::size_t i = 0; i < c.rewards.size(); ++i) {
                SCOPED_TRACE(i);
                // The cell number in the scene path is the index of the reward, so finding each
                // one by path also checks the order.
                engine::GameObject* cell =
                    FindPath("PlayCanvas/RewardPopup/Frame/Body/RewardList/Scroller/Content/Cell " + std::to_string(i));
                ASSERT_NE(cell, nullptr);
                EXPECT_TRUE(cell->activeInHierarchy());
                const UIManagedItem* item = cell->GetComponent<UIRewardScrollerCell>()->managedItemContainer.Get();
                EXPECT_EQ(item->Item().id, c.rewards[i].id);
                // List amounts are compared through the formatter itself; the single card below is
                // compared with the literal 1,500, which pins the thousands separator.
                EXPECT_EQ(item->txtAmount.Get()->text(), UIManagedItem::FormatAmount(c.rewards[i].amount));
            }
        } else {
            const UIManagedItem* item = popup.singleRewardCell.Get()->managedItemContainer.Get();
            EXPECT_EQ(item->Item().id, c.rewards[0].id);
            EXPECT_EQ(item->txtAmount.Get()->text(), "1,500");
            EXPECT_FALSE(item->txtName.Get()->text().empty());
        }
        ASSERT_TRUE(Click("PlayCanvas/RewardPopup/Frame/Body/ConfirmRow/Confirm"));
        EXPECT_EQ(heard.calls, 1);
        EXPECT_FALSE(heard.results.has_value()) << "the reward popup has no result";
        EXPECT_TRUE(Logged("PlayUIManager::OpenRewardPopup: Closed. stackCount=0"));
        RunTransition();
        // Every case logs the same lines, so they are dropped before the next one.
        logLines.clear();
    }
}

// Each case opens the same offer, sees the advert button locked at first and ready later, then
// leaves by another way. Closing and the back key also report a Results, with Code::None, so the
// caller hears an answer in all four cases.
TEST_F(UIRewardPopupsTest, AdvertChoiceWaitsThenOffersTheAmountAndReportsTheChoice) {
    using Code = UIAdsRewardPanel::Code;
    struct Case {
        const char* name;
        // Held skip-advert tickets before the choice.
        std::int64_t tickets;
        std::function<void()> choose;
        Code code;
    };
    const std::vector<Case> cases = {
        {"the basic reward", 0, [] { ASSERT_TRUE(Click("PlayCanvas/AdsReward/Frame/Body/BasicRow/Basic")); },
         Code::BasicReward},
        {"the close button", 0, [] { ASSERT_TRUE(Click("PlayCanvas/AdsReward/Frame/Close")); }, Code::None},
        {"the back key", 0,
         [] {
             // The key is only queued by this call; the step after it runs the frame in which the
             // panel can react.
             engine::InputSystem::InjectEscape();
             engine::Runtime::Step();
         },
         Code::None},
        {"a held ticket stands in for the advert", 2,
         [] { ASSERT_TRUE(Click("PlayCanvas/AdsReward/Frame/Body/AdsRow/Ads")); }, Code::AdReward},
    };
    UIAdsRewardPanel& panel = *Hub().adsReward.Get();
    const ConsumablesTableUnit& ticket = SkipAdsTicket();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& consumables = Data().Storages()->Consumables();
        // Adding the difference sets the count to exactly c.tickets whatever is held before: with
        // 0 held and 2 wanted it adds 2, and a surplus gives a negative change.
        consumables.Increase(ticket.id, c.tickets - consumables.GetAmount(ticket.id), Managed::CollectHow::Test);
        Heard heard;
        int adverts = 0;
        // Declared after adverts, so it is destroyed before the counter its handler writes to.
        engine::Subscription counted(QuestManager::OnShowRewardedAd, [&adverts] { ++adverts; });
        Hub().OpenAdsReward("Double your coins?", Coins(1000), 2000, Record(heard));
        EXPECT_EQ(panel.txtTitle.Get()->text(), "Double your coins?");
        EXPECT_EQ(panel.uiReward.Get()->txtAmount.Get()->text(), "1,000");
        // Less than half a second in: still waiting.
        engine::Runtime::RunFrames(20);
        // While waiting, the button shows the loading text in place of the amount; once the wait
        // is over it shows the offered 2,000 and takes clicks.
        EXPECT_FALSE(panel.btnAdsReward.Get()->IsInteractable());
        EXPECT_EQ(panel.textAdsReward.Get()->text(), UIText("Reward/Ads/Loading"));
        RunTransition();
        EXPECT_TRUE(panel.btnAdsReward.Get()->IsInteractable());
        EXPECT_EQ(panel.textAdsReward.Get()->text(), "2,000");

        // A failed ASSERT inside the lambda leaves only the lambda, so the fatal check on the call
        // count is what stops the test.
        c.choose();
        ASSERT_EQ(heard.calls, 1);
        // The pointer form of any_cast gives null for an empty or differently typed result instead
        // of throwing. The pointer leads into heard.results and is good for this pass only.
        const auto* results = std::any_cast<UIAdsRewardPanel::Results>(&heard.results);
        ASSERT_NE(results, nullptr);
        EXPECT_EQ(results->code, c.code);
        // The ticket case starts with 2 and must end with 1; the other cases start and end with 0.
        EXPECT_EQ(consumables.GetAmount(ticket.id), c.code == Code::AdReward ? c.tickets - 1 : c.tickets)
            << "only the advert button spends a ticket";
        EXPECT_EQ(adverts, c.code == Code::AdReward ? 1 : 0) << "only the advert button counts for the advert quest";
        EXPECT_TRUE(Logged("PlayUIManager::OpenAdsReward: Closed. stackCount=0"));
        RunTransition();
        ASSERT_EQ(Hub().NumberOpenPanels(), 0);
        logLines.clear();
    }
}

// Every way out reports a Results, the close button with Result::None. The popup only passes on
// the choice: this test looks at the reported value, not at any spending of tickets.
TEST_F(UIRewardPopupsTest, SkippableAdvertPopupShowsTheTicketAndReportsTheChoice) {
    using Result = UISkipableRewardedAdPopup::Result;
    const std::vector<std::pair<const char*, Result>> cases = {
        {"PlayCanvas/SkipableRewardedAd/Frame/Body/ShowAdRow/ShowAd", Result::ShowAd},
        {"PlayCanvas/SkipableRewardedAd/Frame/Body/SkipAdRow/SkipAd", Result::SkipAd},
        {"PlayCanvas/SkipableRewardedAd/Frame/Close", Result::None},
    };
    UISkipableRewardedAdPopup& popup = *Hub().skipableRewardedAdPopup.Get();
    const ConsumablesTableUnit& ticket = SkipAdsTicket();
    for (const auto& [button, result] : cases) {
        SCOPED_TRACE(button);
        Heard heard;
        // The test puts no tickets into storage; the 3 given here is what the item and the
        // question must show.
        Hub().OpenSkipableRewardedAdPopup(ticket, 3, Record(heard));
        EXPECT_EQ(popup.uiItem.Get()->Item().id, ticket.id);
        EXPECT_EQ(popup.uiItem.Get()->txtAmount.Get()->text(), "3");
        // The expected question is built from the same localized table and name, so the check does
        // not depend on the language.
        EXPECT_EQ(popup.txtNotification.Get()->text(),
                  Data().Tables()->LocalData().AskItemUse(ticket.localName.GetLocalizedString(), 3));
        RunTransition();
        ASSERT_TRUE(Click(button));
        ASSERT_EQ(heard.calls, 1);
        const auto* results = std::any_cast<UISkipableRewardedAdPopup::Results>(&heard.results);
        ASSERT_NE(results, nullptr);
        EXPECT_EQ(results->result, result);
        EXPECT_TRUE(Logged("PlayUIManager::OpenSkipableRewardedAdPopup: Closed. stackCount=0"));
        RunTransition();
        logLines.clear();
    }
}

// Both popups only inform, with a single OK button; the box result closes with an empty std::any,
// unlike the choice popups above.
TEST_F(UIRewardPopupsTest, RandomBoxResultAndAcquisitionNoticeShowWhatWasHad) {
    Heard box;
    Hub().OpenRandomBoxResult(Gems(12), Record(box));
    const UIManagedItem& drawn = *Hub().randomBoxResult.Get()->uiReward.Get();
    EXPECT_EQ(drawn.Item().id, static_cast<int>(Managed::CurrencyCode::Gem));
    EXPECT_EQ(drawn.txtAmount.Get()->text(), "12");
    RunTransition();
    ASSERT_TRUE(Click("PlayCanvas/RandomBoxResult/Frame/Body/OKRow/OK"));
    EXPECT_EQ(box.calls, 1);
    EXPECT_FALSE(box.results.has_value());
    EXPECT_TRUE(Logged("PlayUIManager::OpenRandomBoxResult: Closed. stackCount=0"));
    RunTransition();

    UIAcquisitionNotification& notice = *Hub().acquisitionNotification.Get();
    // The empty comment comes second on purpose: it must replace the text left by the first
    // opening of the same popup.
    for (const char* comment : {"A new stand is yours!", ""}) {
        SCOPED_TRACE(comment);
        Heard heard;
        Hub().OpenAcquisitionNotification("icon/visitor/1", comment, Record(heard));
        EXPECT_EQ(notice.image.Get()->sprite(), "icon/visitor/1");
        EXPECT_EQ(notice.txtComment.Get()->text(), comment);
        RunTransition();
        ASSERT_TRUE(Click("PlayCanvas/AcquisitionNotification/Frame/Body/OKRow/OK"));
        EXPECT_EQ(heard.calls, 1);
        EXPECT_TRUE(Logged("PlayUIManager::OpenAcquisitionNotification: Closed. stackCount=0"));
        RunTransition();
    }
}

} // namespace
