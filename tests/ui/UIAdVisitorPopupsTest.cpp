/*
 * Drives the salesman's, musician's and promotion popups and compares what each pays, calls,
 * spends and reports back. One plain test pins the reward arithmetic without a scene; the others
 * open a popup through the hub with a `Heard` record as its close callback, press its buttons, let
 * the SDK's advert end, and read coins, tickets and the fixture's counters. The SDK's answer, the
 * tickets and the shop's room have to be set before the press they are meant to affect. Several
 * tests loop over cases in one scene, so each pass must clear the panels and leave no tickets for
 * the next.
 */
#include "ui/UIAdVisitorFixture.h"

#include "game/data/StorageContainer.h"
#include "game/tables/ConsumablesTableUnit.h"
#include "game/ui/UIManagedItem.h"
#include "game/ui/reward/UIRewardPopup.h"

#include "engine/localization/Localization.h"
#include "vantor/Managed/CurrencyCode.h"
#include "vantor/UI/UIConfirmPanel.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using Vantor::Localization::LocalizationData;
using Vantor::Localization::LocalizationTable;
using Content = UIADPromotionPopup::ConfirmContent;

const Managed::Identity kCoin(Managed::Code::Currency, static_cast<int>(Managed::CurrencyCode::Coin));
// These prefixes end in a slash so that a button or card name can be appended to them directly.
constexpr const char* kSalesman = "PlayCanvas/ADSalesmanPopup/Frame/Body/";
constexpr const char* kMusician = "PlayCanvas/ADMusicianPopup/Frame/Body/";
constexpr const char* kPromotion = "PlayCanvas/ADPromotionPopup/Frame/Body/";

// The key is looked up at each call, so the expected words follow whichever locale is selected at
// that moment.
std::string Ui(const char* key) {
    return LocalizationData(LocalizationTable::UI, key).GetLocalizedString();
}

// Pins the order of the arithmetic: multiply in double, reject what is not finite or not positive,
// hold to the cap, and truncate. 1234 x 0.5 is 617, which a cap of 500 cuts to 500; 1001 x 0.5 is
// 500.5 and gives 500.
TEST(UIADSalesmanPopupAmountTest, TheRewardIsExperienceTimesTheScaleTruncatedAndHeldWithinTheCap) {
    // As a double this value rounds up to 2^63, one more than the type holds, so a product this
    // large has to be capped before it is cast back to an integer.
    constexpr std::int64_t kHuge = std::numeric_limits<std::int64_t>::max();
    struct Case {
        const char* name;
        std::int64_t exp;
        float scale;
        std::int64_t max;
        std::int64_t offered;
    };
    // 16777217 is 2^24 + 1, which single precision would round to 16777216, so that row fails if
    // the product is taken in float. An infinite scale gives 0 and not the cap, as does NaN; a
    // negative cap also ends at 0, never at a negative reward.
    const std::vector<Case> cases = {
        {"under the cap", 1234, 0.5f, 1000, 617},
        {"capped", 1234, 0.5f, 500, 500},
        {"a half truncated", 1001, 0.5f, 5000, 500},
        {"a scale of a tenth, kept in double precision", 1234, 0.1f, 5000, 123},
        {"an experience a float cannot hold", 16777217, 1.0f, kHuge, 16777217},
        {"the largest experience", kHuge, 0.5f, 5000, 5000},
        {"the largest experience and cap", kHuge, 2.0f, kHuge, kHuge},
        {"a negative scale", 1234, -0.5f, 5000, 0},
        {"negative experience", -40, 0.5f, 5000, 0},
        {"no experience", 0, 0.5f, 5000, 0},
        {"a scale that is not a number", 1234, std::nanf(""), 5000, 0},
        {"an infinite scale", 1234, std::numeric_limits<float>::infinity(), 5000, 0},
        {"a negative cap", 1234, 0.5f, -5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UIADSalesmanPopup::RewardAmount(c.exp, c.scale, c.max), c.offered);
    }
}

// Adds openers that use fixed arguments and wait out the transition, so a test begins with a
// settled popup. The accessors return the hub's own popup objects, which the tests go on reading
// after the popup has closed.
class UIAdVisitorPopupsTest : public UIAdVisitorTest {
protected:
    static UIADSalesmanPopup& Salesman() { return *Hub().adSalesmanPopup.Get(); }
    static UIADMusicianPopup& Musician() { return *Hub().adMusicianPopup.Get(); }
    static UIADPromotionPopup& Promotion() { return *Hub().adPromotionPopup.Get(); }

    // The player's experience at exactly `exp` (visitors unlocked by it are not announced here).
    static void SetExp(std::int64_t exp) {
        VisitorManager::Instance()->SetEnabled(false);
        const std::int64_t now = Storages().User().Exp();
        // IncreaseExp takes a difference, not a target: with 200 held, asking for 1234 adds 1034,
        // and asking for 0 passes -200.
        Data().IncreaseExp(exp - now, Managed::CollectHow::None);
        // A fatal assertion returns only from this helper, so callers wrap SetExp in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_EQ(Storages().User().Exp(), exp);
    }

    // With the scale fixed at 0.5, the offer is half the experience, held to `max`. `heard` is
    // captured by reference and must outlive the popup's closing.
    void OpenSalesman(std::int64_t max, Heard& heard) {
        Hub().OpenADSalesmanPopup("Gini", kCoin, 0.5f, max, Record(heard));
        RunTransition();
    }
    void OpenMusician(int callAmount, Heard& heard) {
        Hub().OpenADMusicianPopup("Max", callAmount, Record(heard));
        RunTransition();
    }
    void OpenPromotion(Heard& heard) {
        Hub().OpenADPromotionPopup(Record(heard));
        RunTransition();
    }
    static std::string Shown(const char* body, const char* path) {
        engine::GameObject* object = FindPath(std::string(body) + path);
        engine::Text* text = object != nullptr ? object->GetComponentInChildren<engine::Text>() : nullptr;
        return text != nullptr ? text->text() : std::string("<none>");
    }
    // An object under an inactive parent counts as hidden even if it is active itself, and so does
    // a path that finds nothing.
    static bool Active(const char* body, const char* path) {
        engine::GameObject* object = FindPath(std::string(body) + path);
        return object != nullptr && object->activeInHierarchy();
    }
};

// The offer names the reward and the amount the player's experience gives, as the ribbon names the salesman.
TEST_F(UIAdVisitorPopupsTest, TheSalesmanOffersExperienceTimesHisScaleUpToHisCap) {
    ASSERT_NO_FATAL_FAILURE(SetExp(1234));
    const std::string coin = Data().GetManagedTableUnit(kCoin.code, kCoin.id)->localName.GetLocalizedString();
    // The two caps lie on either side of the uncapped 617: 500 cuts the offer, 1000 leaves it
    // whole.
    for (const auto& [max, offered, shown] :
         std::vector<std::tuple<std::int64_t, std::int64_t, std::string>>{{500, 500, "500"}, {1000, 617, "617"}}) {
        SCOPED_TRACE(max);
        const std::int64_t coins = Coins();
        Heard heard;
        OpenSalesman(max, heard);
        EXPECT_EQ(Salesman().Reward(), Managed::Item(kCoin, offered));
        EXPECT_EQ(Salesman().txtSalesmanName.Get()->text(), "Gini");
        const std::string comment = Salesman().txtComment.Get()->text();
        // The amount is searched for together with the coin's localized name, so a bare number
        // elsewhere in the comment would not satisfy the check.
        EXPECT_NE(comment.find(coin + " x" + shown), std::string::npos) << comment;
        EXPECT_NE(comment.find('\n'), std::string::npos) << "the comment breaks its line";
        EXPECT_EQ(Shown(kSalesman, "RewardCard/Reward/Amount"), shown);
        ASSERT_TRUE(Click(std::string(kSalesman) + "No"));
        RunTransition();
        ASSERT_EQ(heard.calls, 1);
        // The pointer form of any_cast yields null for another type instead of throwing, which
        // lets the next line report it as a failed assertion.
        const auto* results = std::any_cast<UIADSalesmanPopup::Results>(&heard.results);
        ASSERT_NE(results, nullptr);
        EXPECT_FALSE(results->isOpenAD);
        // A refusal still carries the offered reward; `isOpenAD` alone tells the opener whether it
        // was earned.
        EXPECT_EQ(results->reward.amount, offered);
        EXPECT_EQ(Coins(), coins) << "refused: nothing paid";
    }
}

// The advert against the SDK stand-in's three answers and a held skip-advert ticket: the reward is paid, shown and
// handed back once only for a watched advert or a spent ticket; otherwise the popup waits, and "no" refuses.
TEST_F(UIAdVisitorPopupsTest, TheSalesmanPaysOnlyForAWatchedAdvertOrASpentTicket) {
    ASSERT_NO_FATAL_FAILURE(SetExp(1234));
    struct Case {
        const char* name;
        AdMode mode;
        int tickets;
        bool paid;
    };
    // The ticket case runs with an SDK that declines, so its payment can come from the ticket
    // alone. It holds two tickets so that a second one spent by mistake would show.
    const std::vector<Case> cases = {
        {"watched", AdMode::Reward, 0, true},
        {"declined", AdMode::Decline, 0, false},
        {"no advert", AdMode::NoAdvert, 0, false},
        {"a ticket instead", AdMode::Decline, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Services::PublisherSdk::Get().SetAdMode(c.mode);
        GiveTickets(Managed::ConsumablesCode::SkipAds, c.tickets);
        const std::int64_t coins = Coins();
        const int watched = AdvertsWatched();
        Heard heard;
        OpenSalesman(1000, heard);
        ASSERT_TRUE(Click(std::string(kSalesman) + "Yes"));
        // A second press while the first is answered spends nothing more.
        Salesman().OpenAD();
        // A declined advert does play and is refused at its end, while NoAdvert starts nothing and
        // a held ticket replaces the video altogether.
        EXPECT_EQ(Services::PublisherSdk::Get().IsPlaying(), c.tickets == 0 && c.mode != AdMode::NoAdvert);
        ASSERT_TRUE(RunUntilAdvertEnds());
        RunTransition();
        EXPECT_EQ(Coins(), coins + (c.paid ? 617 : 0));
        // Two tickets must become one: the extra OpenAD call above may not take the second.
        EXPECT_EQ(Held(Managed::ConsumablesCode::SkipAds), c.tickets > 0 ? c.tickets - 1 : 0);
        // The stored count of shown adverts rises for a watched video, but not when a ticket
        // stands in for it.
        EXPECT_EQ(AdvertsWatched(), watched + (c.paid && c.tickets == 0 ? 1 : 0));
        if (c.paid) {
            ASSERT_EQ(heard.calls, 1);
            const auto* results = std::any_cast<UIADSalesmanPopup::Results>(&heard.results);
            ASSERT_NE(results, nullptr);
            EXPECT_TRUE(results->isOpenAD);
            EXPECT_EQ(results->reward, Managed::Item(kCoin, 617));
            EXPECT_FALSE(Salesman().isActiveAndEnabled());
            ASSERT_EQ(Top(), static_cast<Vantor::UI::UIPanel*>(Hub().rewardPopup.Get())) << "the reward is shown";
        } else {
            EXPECT_EQ(heard.calls, 0) << "the popup waits for an advert";
            // After a failed advert the popup has to accept input again, otherwise the player
            // could not leave it.
            EXPECT_TRUE(Reachable(std::string(kSalesman) + "No"));
            ASSERT_TRUE(Click(std::string(kSalesman) + "No"));
            RunTransition();
            ASSERT_EQ(heard.calls, 1);
            EXPECT_FALSE(std::any_cast<UIADSalesmanPopup::Results>(heard.results).isOpenAD);
        }
        ClearStack();
        // The ticket case leaves one of its two tickets. Taking it back keeps the expected counts
        // valid whatever order the cases stand in, since each pass assumes it starts with none.
        if (Held(Managed::ConsumablesCode::SkipAds) > 0)
            Data().ConsumeManagedItem(Managed::Code::Consumables, TicketId(Managed::ConsumablesCode::SkipAds),
                                      Held(Managed::ConsumablesCode::SkipAds), Managed::ConsumeWhere::None);
    }
}

// Nothing to trade: with no experience the offer is 0 and its button cannot be pressed.
TEST_F(UIAdVisitorPopupsTest, AnOfferOfNothingCannotBeTakenForAnAdvert) {
    ASSERT_NO_FATAL_FAILURE(SetExp(0));
    Heard heard;
    OpenSalesman(1000, heard);
    EXPECT_EQ(Salesman().Reward().amount, 0);
    EXPECT_FALSE(Reachable(std::string(kSalesman) + "Yes"));
    // Calls the handler directly, past the unreachable button, so the popup itself must also
    // refuse an offer of 0.
    Salesman().OpenAD();
    EXPECT_FALSE(Services::PublisherSdk::Get().IsPlaying());
    EXPECT_EQ(heard.calls, 0);
}

// The musician's crowd against the shop's room before and during the advert, and the advert's answers: he plays
// only when somebody came.
TEST_F(UIAdVisitorPopupsTest, TheMusicianCallsWhoeverFitsAndPlaysOnlyForACrowd) {
    // An empty `roomDuringAdvert` leaves the room alone while the video runs. An empty `isOpenAD`
    // means the popup is expected to stay open without having answered.
    struct Case {
        const char* name;
        int roomBefore;
        std::optional<int> roomDuringAdvert;
        AdMode mode;
        int tickets;
        bool overflowNotice;
        int called;
        std::optional<bool> isOpenAD;
    };
    // The musician asks for 3. With 10 places all 3 come; if only 2 are left when the advert ends,
    // 2 come and he still plays; if none are left, the popup closes with `isOpenAD` false although
    // the advert was watched.
    const std::vector<Case> cases = {
        {"room for all", 10, std::nullopt, AdMode::Reward, 0, false, 3, true},
        {"too full to ask", 0, std::nullopt, AdMode::Reward, 0, true, 0, std::nullopt},
        {"filled up during the advert", 10, 0, AdMode::Reward, 0, false, 0, false},
        {"partly filled during the advert", 10, 2, AdMode::Reward, 0, false, 2, true},
        {"declined", 10, std::nullopt, AdMode::Decline, 0, false, 0, std::nullopt},
        {"no advert", 10, std::nullopt, AdMode::NoAdvert, 0, false, 0, std::nullopt},
        {"a ticket instead", 10, std::nullopt, AdMode::Decline, 1, false, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The subscription adds to this counter for the whole test, so it is cleared for each
        // case.
        adCalled = 0;
        Services::PublisherSdk::Get().SetAdMode(c.mode);
        GiveTickets(Managed::ConsumablesCode::SkipAds, c.tickets);
        Heard heard;
        OpenMusician(3, heard);
        EXPECT_EQ(Musician().txtMusicianName.Get()->text(), "Max");
        EXPECT_NE(Musician().txtComment.Get()->text().find('3'), std::string::npos) << "the crowd he draws";
        // Set just before the press: visitors on their way from the queue into the line count nowhere meanwhile.
        SetRoom(c.roomBefore);
        ASSERT_TRUE(Click(std::string(kMusician) + "Yes"));
        if (c.roomDuringAdvert) {
            // Makes sure the room really changes while the advert runs, not before it starts or
            // after it has answered.
            ASSERT_TRUE(Services::PublisherSdk::Get().IsPlaying());
            SetRoom(*c.roomDuringAdvert);
        }
        // Repeats the request the press has already made. A full crowd must still count 3
        // visitors, not 6.
        Musician().CallVIsitor();
        ASSERT_TRUE(RunUntilAdvertEnds());
        RunTransition();
        EXPECT_EQ(adCalled, c.called);
        EXPECT_EQ(Held(Managed::ConsumablesCode::SkipAds), 0);
        // A shop with no room is noticed at the press, before any advert starts, and the notice
        // lies on top of the popup that stays open.
        if (c.overflowNotice) {
            ASSERT_EQ(Top(), static_cast<Vantor::UI::UIPanel*>(Hub().notification.Get()));
            EXPECT_EQ(Hub().notification.Get()->txtNotification.Get()->text(), Ui("Popup/ADMusician/Overflow"));
            EXPECT_FALSE(Services::PublisherSdk::Get().IsPlaying()) << "no advert for a crowd that cannot come";
        }
        if (c.isOpenAD) {
            ASSERT_EQ(heard.calls, 1);
            EXPECT_EQ(std::any_cast<UIADMusicianPopup::Results>(heard.results).isOpenAD, *c.isOpenAD);
            EXPECT_FALSE(Musician().isActiveAndEnabled());
        } else {
            EXPECT_EQ(heard.calls, 0);
            EXPECT_TRUE(Musician().isActiveAndEnabled()) << "the popup stays open";
        }
        // Closes a popup that is still waiting. This has to happen while `heard` is in scope,
        // because the callback writes through a reference to it.
        ClearStack();
        // A popup shut without a paid advert answers its opener too, once and with `isOpenAD`
        // false.
        if (!c.isOpenAD) {
            ASSERT_EQ(heard.calls, 1);
            EXPECT_FALSE(std::any_cast<UIADMusicianPopup::Results>(heard.results).isOpenAD);
        }
    }
}

// Two promotion tickets and three skip-advert tickets: the ticket is offered, then the skip-advert ticket, then the
// advert plays, and the crowd comes after it without a ticket spent.
TEST_F(UIAdVisitorPopupsTest, ThePromotionOffersItsTicketThenTheSkipTicketThenTheAdvert) {
    SetRoom(20);
    GiveTickets(Managed::ConsumablesCode::AdPromotionalTicket, 2);
    GiveTickets(Managed::ConsumablesCode::SkipAds, 3);
    // The count is kept in the player's preferences, so only its change from here is compared.
    const int watched = AdvertsWatched();
    Heard heard;
    OpenPromotion(heard);
    struct Offer {
        Content content;
        Managed::ConsumablesCode code;
        const char* amount;
    };
    // Each "No" moves the open popup on to the next offer without closing it: first the promotion
    // ticket, then the skip-advert ticket, and the second refusal starts the video.
    for (const Offer& offer : {Offer{Content::PromotionTicket, Managed::ConsumablesCode::AdPromotionalTicket, "2"},
                               Offer{Content::Pass, Managed::ConsumablesCode::SkipAds, "3"}}) {
        SCOPED_TRACE(static_cast<int>(offer.content));
        EXPECT_EQ(Promotion().Content(), offer.content);
        const auto row = Data().Tables()->Consumables().GetList(offer.code)->front();
        EXPECT_TRUE(Active(kPromotion, "TicketCard/Ticket"));
        EXPECT_EQ(Promotion().managedItem.Get()->item.id, row->id);
        EXPECT_EQ(Shown(kPromotion, "TicketCard/Ticket/Amount"), offer.amount);
        EXPECT_NE(Promotion().confirmText.Get()->text().find(row->localName.GetLocalizedString()), std::string::npos);
        EXPECT_EQ(Promotion().yesBtnText.Get()->text(), Ui("Popup/ADPromotion/Yes"));
        EXPECT_EQ(Promotion().noBtnText.Get()->text(), Ui("Popup/ADPromotion/JustWatch"));
        ASSERT_TRUE(Click(std::string(kPromotion) + "No"));
    }
    EXPECT_TRUE(Services::PublisherSdk::Get().IsPlaying());
    EXPECT_EQ(heard.calls, 1) << "the popup closes as the advert starts";
    // Nobody may be called while the video is still running; the crowd depends on its answer.
    EXPECT_EQ(adCalled, 0);
    ASSERT_TRUE(RunUntilAdvertEnds());
    EXPECT_EQ(adCalled, CrowdOfAPromotion());
    EXPECT_EQ(questAdverts, 1);
    EXPECT_EQ(AdvertsWatched(), watched + 1);
    EXPECT_EQ(Held(Managed::ConsumablesCode::AdPromotionalTicket), 2);
    EXPECT_EQ(Held(Managed::ConsumablesCode::SkipAds), 3);
}

// Each way to pay: what is spent, whom the quests hear, and who comes; the popup answers its opener once.
TEST_F(UIAdVisitorPopupsTest, EachWayToPayForThePromotionCallsTheCrowdOnlyWhenPaid) {
    // `advertCounted` and `questHeard` are separate because a skip-advert ticket counts as an
    // advert for the quests but does not raise the stored count of watched ones.
    struct Case {
        const char* name;
        int promotionTickets;
        int skipTickets;
        AdMode mode;
        std::optional<int> roomDuringAdvert;
        bool advertCounted;
        bool called;
        bool questHeard;
    };
    // Both ticket cases use a declining SDK, so only the ticket can bring the crowd. In the last
    // case the room drops from 20 to 2 during the video and exactly 2 visitors are expected.
    const std::vector<Case> cases = {
        {"a promotion ticket", 1, 0, AdMode::Decline, std::nullopt, false, true, false},
        {"a skip-advert ticket", 0, 1, AdMode::Decline, std::nullopt, false, true, true},
        {"a watched advert", 0, 0, AdMode::Reward, std::nullopt, true, true, true},
        {"a declined advert", 0, 0, AdMode::Decline, std::nullopt, false, false, false},
        {"no advert", 0, 0, AdMode::NoAdvert, std::nullopt, false, false, false},
        {"the shop filled during the advert", 0, 0, AdMode::Reward, 2, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        adCalled = 0;
        questAdverts = 0;
        // Visitors called by an earlier case may still hold places, so the room is measured and
        // set again on each pass.
        SetRoom(20);
        Services::PublisherSdk::Get().SetAdMode(c.mode);
        GiveTickets(Managed::ConsumablesCode::AdPromotionalTicket, c.promotionTickets);
        GiveTickets(Managed::ConsumablesCode::SkipAds, c.skipTickets);
        const int watched = AdvertsWatched();
        Heard heard;
        OpenPromotion(heard);
        // The same button pays with whatever is on offer: a ticket if one is held, otherwise the
        // advert.
        ASSERT_TRUE(Click(std::string(kPromotion) + "Yes"));
        if (c.roomDuringAdvert) {
            ASSERT_TRUE(Services::PublisherSdk::Get().IsPlaying());
            SetRoom(*c.roomDuringAdvert);
        }
        ASSERT_TRUE(RunUntilAdvertEnds());
        RunTransition();
        EXPECT_EQ(heard.calls, 1);
        // Unlike the other two popups, the promotion hands its opener an empty result, whether it
        // was paid or not.
        EXPECT_FALSE(heard.results.has_value());
        EXPECT_FALSE(Promotion().isActiveAndEnabled());
        // Each case gives at most one ticket, so zero here shows that it was spent and that the
        // next case starts with none.
        EXPECT_EQ(Held(Managed::ConsumablesCode::AdPromotionalTicket), 0);
        EXPECT_EQ(Held(Managed::ConsumablesCode::SkipAds), 0);
        EXPECT_EQ(adCalled, c.called ? c.roomDuringAdvert.value_or(CrowdOfAPromotion()) : 0);
        EXPECT_EQ(questAdverts, c.questHeard ? 1 : 0);
        EXPECT_EQ(AdvertsWatched(), watched + (c.advertCounted ? 1 : 0));
        ClearStack();
    }
}

// With no ticket only the watch button shows, alone in the middle; its words are the language's own, in Chinese
// the publisher's "观看", and a ticket's offer says "是".
TEST_F(UIAdVisitorPopupsTest, WithoutTicketsOnlyTheWatchButtonShowsInEveryLanguage) {
    for (const char* locale : {"en", "zh-Hans", "ko", "id-ID"}) {
        SCOPED_TRACE(locale);
        // Selecting a locale may report false when it is already the current one, so that outcome
        // is accepted as well.
        ASSERT_TRUE(engine::Localization::SetSelectedLocale(locale) ||
                    engine::Localization::SelectedLocale() == locale);
        Heard heard;
        OpenPromotion(heard);
        EXPECT_EQ(Promotion().Content(), Content::ADPromote);
        EXPECT_FALSE(Active(kPromotion, "TicketCard"));
        EXPECT_FALSE(Active(kPromotion, "No"));
        EXPECT_TRUE(Reachable(std::string(kPromotion) + "Yes"));
        EXPECT_EQ(Promotion().yesBtnText.Get()->text(), Ui("Popup/ADPromotion/Watch"));
        EXPECT_NE(Promotion().confirmText.Get()->text().find(std::to_string(CrowdOfAPromotion())), std::string::npos);
        auto* yes = FindPath(std::string(kPromotion) + "Yes")->GetComponent<engine::RectTransform>();
        EXPECT_FLOAT_EQ(yes->anchoredPosition().x, 0.0f) << "alone, in the middle";
        if (std::string(locale) == "zh-Hans") {
            EXPECT_EQ(Promotion().yesBtnText.Get()->text(), "观看");
        }
        // There is no "No" button to press in this state, so the popup is closed from code.
        Promotion().Close();
        RunTransition();
        EXPECT_EQ(heard.calls, 1);

        // One held ticket is enough to turn the lone watch button back into a yes-or-no choice.
        GiveTickets(Managed::ConsumablesCode::AdPromotionalTicket, 1);
        OpenPromotion(heard);
        EXPECT_TRUE(Active(kPromotion, "No"));
        if (std::string(locale) == "zh-Hans") {
            EXPECT_EQ(Promotion().yesBtnText.Get()->text(), "是");
        }
        Promotion().Close();
        RunTransition();
        // The next locale begins by expecting the offer without tickets, so this one has to be
        // taken back.
        Data().ConsumeManagedItem(Managed::Code::Consumables, TicketId(Managed::ConsumablesCode::AdPromotionalTicket),
                                  1, Managed::ConsumeWhere::None);
    }
    // The selected locale belongs to the engine and this fixture's TearDown does not reset it, so
    // English is put back here.
    engine::Localization::SetSelectedLocale("en");
}

} // namespace
