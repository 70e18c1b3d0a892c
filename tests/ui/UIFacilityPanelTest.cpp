/*
 * Opens the facility panel through the UI hub, taps its buttons by scene path and checks what the
 * player then sees against what the storages hold. A test first sets coins, experience and owned
 * facilities, since the panel chooses its buttons from them. Transitions and frames advance only
 * when the code asks, so a check right after a click sees what the click itself did, and one after
 * RunTransition sees the settled panels. Fake occupants enter through the panel's findOccupant
 * hook and write to a shared journal, which shows whether a release came before the slot changed.
 */
#include "ui/ManagementPanelTestFixture.h"

#include "game/objects/facility/IReleaseCheckedFacility.h"
#include "game/scenes/RewardedAdHandler.h"
#include "game/scenes/world/WorldManager.h"
#include "game/tables/GrowableFacilityTableUnit.h"
#include "game/tables/SpriteTag.h"
#include "game/ui/UIPriceButton.h"
#include "game/ui/item/UIFacilityPanel.h"

#include "engine/localization/Localization.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/PublisherSdk.h"
#include "vantor/Conditions/Checker.h"

#include <chrono>
#include <string>
#include <vector>

namespace {

using FacilityPanelCode = FacilityLayout::Code;
using Services::PublisherSdk;

constexpr const char* kFacilityPanel = "PlayCanvas/FacilityPanel";
// Ends in a slash, so that a button's name can be appended directly to give the path that Click
// and FindPath take.
constexpr const char* kFacilityBody = "PlayCanvas/FacilityPanel/Frame/Body/";
// Costs 300 coins and stands in slot 201. The coin cases rest on that price: 150 coins held leave
// the player 150 short.
constexpr int kFacilityPanelWorkbench = 300201;
constexpr int kCounter = 300131;
// Harvesters and bowls come in pairs because a purchase lasts through all the cases of one test.
// Once a case has bought the first, a later case that needs one not yet owned takes the second.
constexpr int kHarvester = 300401;
constexpr int kOtherHarvester = 300403;

constexpr int kFoodBowl = 310206;
constexpr int kOtherFoodBowl = 310207;

// What a released occupant notes: whether the facility the player chose already stood in the slot then.
std::string ReleaseNote(int chosen) {
    // Reads the slot at the moment of the call, so the note records the order of the two steps and
    // not just that both happened.
    AppDataManager& data = *AppDataManager::Instance();
    const auto row = data.Tables()->Facility().GetUnit(chosen);
    const FacilityStorage::LayoutData* layout = data.Storages()->Facility().GetLayout(row->facilityLayoutCode);
    // A slot without layout data has never taken the chosen facility, so it counts as not yet
    // changed.
    return layout != nullptr && layout->settedID == chosen ? "released after the slot changed"
                                                           : "released before the slot changed";
}

// A harvester standing in the slot, which notes when the panel released it.
class FakeHarvester : public IHarvester {
public:
    // False means at work, which makes the panel ask before replacing it; true lets the panel
    // replace it without a question or a release.
    bool empty = false;
    // The facility the running case is about to place. A case that uses another id must set it
    // first, or the note would compare the slot with the wrong facility.
    int bought = kHarvester;
    // Belongs to the fixture and must be set before Release can run, because Release writes
    // straight through it.
    std::vector<std::string>* journal = nullptr;
    bool IsEmptyHarvester() const override { return empty; }
    void Release() override { journal->push_back(ReleaseNote(bought)); }
};

// The same for a food bowl.
class FakeFoodBowl : public IFoodBowl {
public:
    bool empty = false;
    int bought = kFoodBowl;
    // Points at the same list as the harvester's, so one check for an empty journal covers both
    // kinds of occupant.
    std::vector<std::string>* journal = nullptr;
    bool IsEmptyBowl() const override { return empty; }
    void Release() override { journal->push_back(ReleaseNote(bought)); }
};

// Adds the fake occupants, short adverts and helpers for the panel's buttons to the shared
// management fixture. The fakes and the journal are members, so each test starts with new ones,
// but cases looped inside one test share them and have to clear or set them again.
class UIFacilityPanelTest : public ManagementPanelTest {
protected:
    void SetUp() override {
        ManagementPanelTest::SetUp();
        // Short enough for an advert to end within the 30 frames the tests run after starting one.
        PublisherSdk::Get().SetVideoDuration(std::chrono::milliseconds(50));
        PublisherSdk::Get().SetNoticeDuration(std::chrono::milliseconds(50));
        harvester.journal = &journal;
        foodBowl.journal = &journal;
    }
    void TearDown() override {
        // The mode is kept in the shared SDK object and would outlast the test, so a test that
        // ends in Decline must not leave it to the next one.
        PublisherSdk::Get().SetAdMode(PublisherSdk::AdMode::Reward);
        ManagementPanelTest::TearDown();
    }

    static UIFacilityPanel& Panel() { return *Hub().facility.Get(); }
    // A button counts as shown only if it and all its parents are active, so each button reads as
    // hidden once the panel is closed. A path that finds no object reads as hidden too.
    static bool Shown(const char* part) {
        engine::GameObject* object = FindPath(std::string(kFacilityBody) + part);
        return object != nullptr && object->activeInHierarchy();
    }
    // Returns only after the opening transition, so the caller can tap buttons and read labels at
    // once.
    void Open(int id) {
        Hub().OpenFacility(id, nullptr);
        RunTransition();
    }
    // GiveCoins adds to the balance, so the coins held are spent first; this leaves exactly the
    // amount asked for whatever an earlier case left behind.
    static void SetCoins(std::int64_t coins) {
        SpendAllCoins();
        GiveCoins(coins);
    }
    // The fake harvester, or the fake food bowl, stands in the slot of the facility shown.
    void PlaceFake(bool bowl = false) {
        // Ignores which slot is asked about and reports the fake for each of them. The pointers
        // lead into the fixture, and the fake's empty flag is read when the panel asks, so a test
        // may still change it after this call.
        Panel().findOccupant = [this, bowl](FacilityPanelCode) {
            UIFacilityPanel::Occupant occupant;
            occupant.isValid = true;
            // The question shown to the player carries this name, and the tests build the expected
            // text from the same word.
            occupant.localName = "Fake";
            if (bowl)
                occupant.foodBowl = &foodBowl;
            else
                occupant.harvester = &harvester;
            return occupant;
        };
    }
    // The first transition lets the question finish opening before the tap, and the second lets
    // the answer take effect and the panels settle. A failed assertion here leaves only this
    // helper, and the calling test goes on.
    static void AnswerQuestion(bool yes) {
        RunTransition();
        ASSERT_TRUE(Click(yes ? "PlayCanvas/Confirm/Box/OK" : "PlayCanvas/Confirm/Box/Cancel"));
        RunTransition();
    }
    static bool Owned(int id) { return Storages().Facility().ExistFacility(id); }

    FakeHarvester harvester;
    FakeFoodBowl foodBowl;
    // Holds one entry for each release, so an empty list shows that the occupant was left alone
    // and a single entry that it was released once.
    std::vector<std::string> journal;
};

TEST_F(UIFacilityPanelTest, TheButtonsFollowWhetherTheFacilityIsOwnedInUseAndItsSlotMovable) {
    Data().CollectManagedItem(Managed::Code::Facility, 300118, 1,
                              Managed::CollectHow::None); // slot 110 lets its facility move
    // Collecting a facility also places it in its slot, so 300102 has just displaced what stood
    // there. The next line puts 300101 back, which leaves 300102 owned but idle.
    Data().CollectManagedItem(Managed::Code::Facility, 300102, 1, Managed::CollectHow::None);
    ASSERT_TRUE(Storages().Facility().SetFacility(static_cast<FacilityPanelCode>(101), 300101));
    struct Case {
        int id;
        bool buy, use, inUse, release;
    };
    // One facility for each state: not owned, in use in a fixed slot, owned but idle, and in use
    // in a slot that may be emptied. Only the last may offer Release.
    const std::vector<Case> cases = {
        {kCounter, true, false, false, false},
        {300101, false, false, true, false},
        {300102, false, true, false, false},
        {300118, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Open(c.id);
        EXPECT_EQ(Shown("Buy"), c.buy);
        EXPECT_EQ(Shown("Use"), c.use);
        EXPECT_EQ(Shown("InUse"), c.inUse);
        EXPECT_EQ(Shown("Release"), c.release);
        // The buy button stands for a facility not yet owned, so exactly one of the two holds in
        // each case.
        EXPECT_EQ(Panel().IsExist(), !c.buy);
        const auto row = Tables().Facility().GetUnit(c.id);
        EXPECT_EQ(Panel().txtName.Get()->text(), row->localName.GetLocalizedString());
        // The table's icon is right for a facility not yet owned and for one that does not grow.
        std::string icon = row->icon;
        // An owned growable facility shows the step its slot has grown to.
        if (const auto* growable = dynamic_cast<const GrowableFacilityTableUnit*>(row.get()); growable && !c.buy)
            icon =
                growable->GetGrowthStep(Storages().Facility().GetGrowthData(row->facilityLayoutCode)->growthStep)->icon;
        EXPECT_EQ(Panel().icon.Get()->sprite(), icon);
        // Closes the panel, so that the next case opens it afresh and not on top of this one.
        ClearStack();
    }
}

// The buttons' labels follow a change of language made while the game runs, on the panel shown and hidden alike.
TEST_F(UIFacilityPanelTest, TheButtonLabelsFollowALanguageChange) {
    Open(kCounter);
    // Pairs a button's path under the body with its key in the UI string table. The buy button's
    // label is looked up under its Action child, the others under the button itself.
    const std::vector<std::pair<const char*, const char*>> labels = {
        {"Buy/Action", "FacilityPanel/Buy"}, {"Ads", "FacilityPanel/Ads"},         {"Use", "FacilityPanel/Use"},
        {"InUse", "FacilityPanel/InUse"},    {"Release", "FacilityPanel/Release"},
    };
    const std::string before = engine::Localization::SelectedLocale();
    // The second round closes the panel first, so its labels must change while nothing shows them.
    for (bool shown : {true, false}) {
        if (!shown)
            ClearStack();
        for (const char* locale : {"ko", "zh-Hans", "id-ID", "en"}) {
            SCOPED_TRACE(std::string(locale) + (shown ? ", shown" : ", hidden"));
            // A false result is accepted if the locale is already the selected one, since then
            // there was nothing to change.
            ASSERT_TRUE(engine::Localization::SetSelectedLocale(locale) ||
                        engine::Localization::SelectedLocale() == locale);
            for (const auto& [part, key] : labels) {
                SCOPED_TRACE(part);
                engine::GameObject* button = FindPath(std::string(kFacilityBody) + part);
                ASSERT_NE(button, nullptr);
                // The true includes inactive children. Without it the labels of a closed panel,
                // and of the buttons this facility does not show, would not be found.
                const engine::Text* label = button->GetComponentInChildren<engine::Text>(true);
                ASSERT_NE(label, nullptr);
                EXPECT_EQ(label->text(), engine::Localization::GetLocalizedString("UI", key));
            }
        }
    }
    // The selected locale is shared by the whole program, so later tests would otherwise run in
    // the last language of the loop.
    engine::Localization::SetSelectedLocale(before);
}

// Calls the text builder directly on table rows, so no panel has to be open.
TEST_F(UIFacilityPanelTest, TheParametersListTheExperienceAndBonusesEachOnABulletLine) {
    const auto row = Tables().Facility().GetUnit(kFacilityPanelWorkbench);
    const std::string text = UIFacilityPanel::GetParameterText(*row);
    const std::string bullet = SpriteTag::GetTag(SpriteTag::Code::BulletPoint);
    // A search backwards from position 0 can match only at the very start, so a result of 0 means
    // the text begins with the bullet and the experience line.
    ASSERT_EQ(text.rfind(bullet + " " + Tables().LocalData().FacilityHoldingExp(row->holdingExp), 0), 0u);
    // Line breaks stand between the lines and not after the last one. Reading the last character
    // is valid because the assertion above has shown that the text is not empty.
    EXPECT_NE(text.back(), '\n');
    const auto harvesterRow = Tables().Facility().GetUnit(kHarvester);
    const std::string harvesterText = UIFacilityPanel::GetParameterText(*harvesterRow);
    EXPECT_NE(harvesterText.find(Tables().LocalData().HarvesterPlant() + " - "), std::string::npos);
}

// The advert may stand in for missing coins only up to an allowance that grows with experience.
// Holding 50 of 300 coins leaves 250 missing: too much for the 200 allowed without experience, but
// within the 500 allowed at 100. A shortfall of exactly 200 is still covered.
TEST_F(UIFacilityPanelTest, TheAdvertButtonShowsOnlyForACoinShortfallTheExperienceCovers) {
    struct Case {
        const char* name;
        int id;
        std::int64_t exp;
        std::int64_t coins;
        bool advert;
    };
    // The allowance is 200 coins from no experience, 500 from 100.
    const std::vector<Case> cases = {
        {"short by 150 with no experience", kFacilityPanelWorkbench, 0, 150, true},
        {"short by 200 exactly", kFacilityPanelWorkbench, 0, 100, true},
        {"short by 250 with no experience", kFacilityPanelWorkbench, 0, 50, false},
        {"short by 250 with 100 experience", kFacilityPanelWorkbench, 100, 50, true},
        {"not short at all", kFacilityPanelWorkbench, 0, 300, false},
        {"a price in gems", 300112, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // GiveExp adds, so it gets the difference from the present value. That is negative after
        // the case with 100 experience, when the next one wants 0 again.
        GiveExp(c.exp - Storages().User().Exp());
        SetCoins(c.coins);
        Open(c.id);
        EXPECT_EQ(Shown("Ads"), c.advert);
        const std::int64_t price = Tables().Facility().GetUnit(c.id)->price.amount;
        const std::int64_t shortfall = Panel().uiBuyButton.Get()->InsufficientAmount();
        // The line about missing money is blank unless at least one unit is missing.
        EXPECT_EQ(Panel().txtInsufficient.Get()->text(),
                  shortfall >= 1 ? Tables().LocalData().Insufficient(shortfall) : std::string());
        // Only the workbench is priced in coins; for the facility priced in gems, the coins held
        // say nothing about the shortfall.
        if (c.id == kFacilityPanelWorkbench) {
            EXPECT_EQ(shortfall, std::max<std::int64_t>(0, price - c.coins));
        }
        ClearStack();
    }

    // Unmet buy conditions: no advert, and a tap on the price shows the reasons and spends nothing.
    const auto row = Tables().Facility().GetUnit(kFacilityPanelWorkbench);
    // The row belongs to the table that the panel reads too, so the change below takes effect
    // there and has to be undone at the end.
    const Conditions::Data kept = row->buyableConditions;
    row->buyableConditions.checkMoreExp = true;
    row->buyableConditions.moreExp = 99999;
    // The same 150 coins that brought up the advert in the first case, so the unmet condition
    // alone must be what hides it now.
    SetCoins(150);
    Open(kFacilityPanelWorkbench);
    EXPECT_FALSE(Shown("Ads"));
    const std::string reasons = Panel().txtConditions.Get()->text();
    EXPECT_FALSE(reasons.empty());
    ASSERT_TRUE(Click(std::string(kFacilityBody) + "Buy"));
    RunTransition();
    EXPECT_EQ(TopName(), "SimpleNotification");
    EXPECT_EQ(Hub().simpleNotification.Get()->txtNotification.Get()->text(), reasons);
    EXPECT_EQ(Coins(), 150);
    row->buyableConditions = kept;
}

// A purchase from the item list has two panels to close, so the list is opened before the facility
// panel.
TEST_F(UIFacilityPanelTest, BuyingSpendsThePriceGrantsExperienceClosesBothPanelsAndPointsTheCameraAtIt) {
    const auto row = Tables().Facility().GetUnit(kFacilityPanelWorkbench);
    SetCoins(1000);
    Hub().OpenItem(1, static_cast<int>(Managed::AreaCode::FlowerWorkshop), 0, nullptr);
    RunTransition();
    Open(kFacilityPanelWorkbench);
    const std::int64_t exp = Storages().User().Exp();
    ASSERT_TRUE(Click(std::string(kFacilityBody) + "Buy"));
    // Checked before the transition runs: the payment, the experience, the ownership and the slot
    // are all settled within the click, and only the closing of the panels takes time.
    EXPECT_EQ(Coins(), 1000 - row->price.amount);
    EXPECT_EQ(Storages().User().Exp(), exp + row->holdingExp);
    EXPECT_TRUE(Owned(kFacilityPanelWorkbench));
    EXPECT_EQ(Storages().Facility().GetLayout(static_cast<FacilityPanelCode>(201))->settedID, kFacilityPanelWorkbench);
    RunTransition();
    // The purchase may start the facility's first dialogue; the two panels are gone either way.
    EXPECT_FALSE(Hub().facility.Get()->gameObject().activeSelf());
    EXPECT_FALSE(Hub().item.Get()->gameObject().activeSelf());
    // A closed panel must also have left the hub's list of open ones; being inactive is not
    // enough.
    for (const auto& opened : Hub().Opened())
        EXPECT_TRUE(opened.Get() != Hub().facility.Get() && opened.Get() != Hub().item.Get());
    EXPECT_EQ(WorldManager::Instance()->CurrentArea(), Managed::AreaCode::FlowerWorkshop);
    EXPECT_TRUE(Logged("PlayUIManager::OpenFacility: Closed. stackCount="));
    EXPECT_TRUE(Logged("PlayUIManager::OpenItem: Closed. stackCount="));
}

// With 100 coins against a price of 300, the price button can still be tapped, and the tap
// explains the refusal. The notice names the currency, so the expected text takes the coin's
// localized name.
TEST_F(UIFacilityPanelTest, APriceThePlayerCannotPayIsExplainedAndSpendsNothing) {
    SetCoins(100);
    Open(kFacilityPanelWorkbench);
    ASSERT_TRUE(Click(std::string(kFacilityBody) + "Buy"));
    RunTransition();
    EXPECT_EQ(TopName(), "SimpleNotification");
    EXPECT_EQ(Hub().simpleNotification.Get()->txtNotification.Get()->text(),
              Tables().LocalData().NotEnough(
                  Data().GetManagedTableUnit(Managed::Code::Currency, 1)->localName.GetLocalizedString()));
    EXPECT_EQ(Coins(), 100);
    EXPECT_FALSE(Owned(kFacilityPanelWorkbench));
}

TEST_F(UIFacilityPanelTest, UsingAndReleasingChangeTheSlotAfterTheQuestion) {
    Data().CollectManagedItem(Managed::Code::Facility, 300118, 1, Managed::CollectHow::None);
    Data().CollectManagedItem(Managed::Code::Facility, 300119, 1, Managed::CollectHow::None);
    // The facility collected last holds the slot, so 300118 is owned but idle, which is the state
    // the Use button needs.
    ASSERT_EQ(Storages().Facility().GetLayout(static_cast<FacilityPanelCode>(110))->settedID, 300119);
    Open(300118);
    ASSERT_TRUE(Click(std::string(kFacilityBody) + "Use"));
    // No question comes up here, so the slot has changed as soon as the click returns.
    EXPECT_EQ(Storages().Facility().GetLayout(static_cast<FacilityPanelCode>(110))->settedID, 300118);
    RunTransition();
    EXPECT_EQ(Hub().NumberOpenPanels(), 0);

    // Using the facility closed the panel, so it is opened again, now with the facility in its
    // slot and Release on offer.
    Open(300118);
    ASSERT_TRUE(Click(std::string(kFacilityBody) + "Release"));
    AnswerQuestion(false);
    EXPECT_EQ(Storages().Facility().GetLayout(static_cast<FacilityPanelCode>(110))->settedID, 300118)
        << "refused: kept";
    EXPECT_EQ(TopName(), "FacilityPanel");
    ASSERT_TRUE(Click(std::string(kFacilityBody) + "Release"));
    AnswerQuestion(true);
    // A settedID of 0 marks an empty slot. Releasing clears only the slot; the player goes on
    // owning the facility.
    EXPECT_EQ(Storages().Facility().GetLayout(static_cast<FacilityPanelCode>(110))->settedID, 0);
    EXPECT_TRUE(Owned(300118));
    EXPECT_EQ(Hub().NumberOpenPanels(), 0);
}

// An advert purchase asks about the harvester at work first; the harvester is released only once the advert
// (or a ticket) has paid, just before the purchase, and a refused question or a failed advert changes nothing.
TEST_F(UIFacilityPanelTest, AnAdvertPurchaseAsksFirstAndReleasesTheHarvesterOnlyOnceTheAdvertPaid) {
    // The mode is what the advert service will do, the answer is the reply to the question, and
    // bought is whether the facility should be owned in the end.
    struct Case {
        const char* name;
        int id;
        PublisherSdk::AdMode mode;
        bool answer;
        bool ticket;
        bool bought;
    };
    // The order matters. The first three cases must leave kHarvester unowned, because the fourth
    // buys it. The ticket case takes the other harvester and sets the advert to Decline, so the
    // purchase can succeed only if no advert is needed.
    const std::vector<Case> cases = {
        {"the advert is declined", kHarvester, PublisherSdk::AdMode::Decline, true, false, false},
        {"no advert is ready", kHarvester, PublisherSdk::AdMode::NoAdvert, true, false, false},
        {"the question is refused", kHarvester, PublisherSdk::AdMode::Reward, false, false, false},
        {"the advert is watched", kHarvester, PublisherSdk::AdMode::Reward, true, false, true},
        {"a ticket is held", kOtherHarvester, PublisherSdk::AdMode::Decline, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        harvester.bought = c.id;
        const std::int64_t price = Tables().Facility().GetUnit(c.id)->price.amount;
        // A shortfall of 100 lies within the 200 allowed even without experience, so the advert
        // button is on offer in each case.
        SetCoins(price - 100);
        if (c.ticket)
            Data().CollectManagedItem(
                Managed::Code::Consumables,
                Data().Tables()->Consumables().GetList(Managed::ConsumablesCode::SkipAds)->front()->id, 1,
                Managed::CollectHow::None);
        // Read before the click, so that the check at the end measures only what this case added.
        const int adverts = engine::PlayerPrefs::GetInt(RewardedAdHandler::ShowAdsCountKey);
        PublisherSdk::Get().SetAdMode(c.mode);
        PlaceFake();
        Open(c.id);
        ASSERT_TRUE(Shown("Ads"));
        ASSERT_TRUE(Click(std::string(kFacilityBody) + "Ads"));
        EXPECT_EQ(TopName(), "Confirm") << "asked before any advert";
        EXPECT_EQ(Hub().confirm.Get()->txtNotification.Get()->text(), Tables().LocalData().ReleaseHarvester("Fake"));
        // No advert may start while the question is open, since the player can still say no.
        EXPECT_FALSE(PublisherSdk::Get().IsPlaying());
        AnswerQuestion(c.answer);
        // Gives the advert time to play out and report back; the purchase waits for that report.
        engine::Runtime::RunFrames(30);
        EXPECT_EQ(Owned(c.id), c.bought);
        if (c.bought) {
            EXPECT_EQ(journal, (std::vector<std::string>{"released before the slot changed"}));
            EXPECT_EQ(Coins(), 0) << "every coin held paid, the advert stood for the rest";
        } else {
            EXPECT_TRUE(journal.empty()) << "nothing released";
            EXPECT_EQ(Coins(), price - 100) << "nothing spent";
            EXPECT_EQ(TopName(), "FacilityPanel") << "the panel stays open";
        }
        // The count goes up by one only for an advert watched to its end. A refused question, a
        // failed advert and a ticket all leave it as it was.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(RewardedAdHandler::ShowAdsCountKey),
                  adverts + (c.bought && !c.ticket ? 1 : 0));
        if (c.ticket) {
            EXPECT_FALSE(RewardedAdHandler::HasSkipAdsTicket()) << "the ticket was spent instead of an advert";
        }
        RunTransition();
        ClearStack();
    }
}

// A coin purchase or a use asks before replacing a harvester at work or a food bowl with food in it: a yes releases
// the occupant just before the slot changes, a no changes nothing, and coins gone while the question is open end in
// the failure notice with nothing granted.
TEST_F(UIFacilityPanelTest, ReplacingAnOccupantAtWorkAsksFirstAndAYesReleasesItBeforeTheSlotChanges) {
    struct Case {
        const char* name;
        int id;
        bool bowl;
        bool use;
        bool answer;
        bool coinsGone;
    };
    // The order matters here too. The first case buys kHarvester, which the fifth then needs as an
    // owned facility. The refusal in the second leaves kOtherHarvester unowned for the last.
    const std::vector<Case> cases = {
        {"a harvester at work, bought with coins", kHarvester, false, false, true, false},
        {"a harvester at work, the question refused", kOtherHarvester, false, false, false, false},
        {"a food bowl with food, bought with coins", kFoodBowl, true, false, true, false},
        {"a food bowl with food, the question refused", kOtherFoodBowl, true, false, false, false},
        {"a harvester at work, an owned one put to use", kHarvester, false, true, true, false},
        {"the coins are gone while the question is open", kOtherHarvester, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        // The log check below must find only lines written by this case, or a bowl's line would
        // still be there for a harvester.
        logLines.clear();
        harvester.bought = foodBowl.bought = c.id;
        const FacilityPanelCode slot = Tables().Facility().GetUnit(c.id)->facilityLayoutCode;
        const std::int64_t price = Tables().Facility().GetUnit(c.id)->price.amount;
        if (c.use) {
            // The slot holds the next harvester of its row; the one shown is owned and waits in the store.
            Data().CollectManagedItem(Managed::Code::Facility, 300402, 1, Managed::CollectHow::None);
            ASSERT_TRUE(Owned(c.id));
        }
        SetCoins(price);
        // A slot that was never filled may have no layout data and counts as 0, the same as an
        // emptied one.
        const int before =
            Storages().Facility().GetLayout(slot) != nullptr ? Storages().Facility().GetLayout(slot)->settedID : 0;
        // If the facility already stood in the slot, the checks at the end could not tell a
        // replacement from nothing happening.
        ASSERT_NE(before, c.id);
        PlaceFake(c.bowl);
        Open(c.id);
        ASSERT_TRUE(Click(std::string(kFacilityBody) + (c.use ? "Use" : "Buy")));
        RunTransition();
        EXPECT_EQ(TopName(), "Confirm");
        EXPECT_EQ(Hub().confirm.Get()->txtNotification.Get()->text(),
                  c.bowl ? Tables().LocalData().ReleaseBowl("Fake") : Tables().LocalData().ReleaseHarvester("Fake"));
        // Compared both ways: the line must appear for a bowl and must be absent for a harvester.
        EXPECT_EQ(Logged("UIFacilityPanel::OnClickBuy: foodBowl.IsEmptyBowl(False)"), c.bowl);
        // The price was covered when the button was tapped, so only a payment tried after the
        // answer can find the coins missing.
        if (c.coinsGone)
            SpendAllCoins();
        AnswerQuestion(c.answer);

        const FacilityStorage::LayoutData* layout = Storages().Facility().GetLayout(slot);
        // The slot changes only if the player agrees and the payment succeeds; no coins are taken
        // for a use.
        const bool changed = c.answer && !c.coinsGone;
        EXPECT_EQ(layout != nullptr && layout->settedID == c.id, changed);
        // In the use case the facility was owned from the start, so it stays owned whatever
        // happens to the slot.
        EXPECT_EQ(Owned(c.id), changed || c.use);
        if (changed) {
            EXPECT_EQ(journal, (std::vector<std::string>{"released before the slot changed"}));
            EXPECT_EQ(Coins(), c.use ? price : 0);
            EXPECT_FALSE(Hub().facility.Get()->gameObject().activeSelf());
        } else if (c.coinsGone) {
            EXPECT_EQ(TopName(), "Notification");
            EXPECT_EQ(Hub().notification.Get()->txtNotification.Get()->text(), Tables().LocalData().BuyFailed());
            EXPECT_EQ(Coins(), 0);
        } else {
            EXPECT_TRUE(journal.empty()) << "nothing released";
            EXPECT_EQ(Coins(), price) << "nothing spent";
            EXPECT_EQ(TopName(), "FacilityPanel") << "the panel stays open";
        }
        ClearStack();
    }
}

// A held ticket stands for the advert: one is spent and no advert plays; with no coin at all, the coins paid are 0.
TEST_F(UIFacilityPanelTest, AHeldTicketPaysForAnAdvertPurchaseEvenWithNoCoinAtAll) {
    // At 100 experience the allowance is 500, which covers the whole price of 300. The 200 allowed
    // without experience would not, and the advert button would stay hidden.
    GiveExp(100 - Storages().User().Exp());
    SetCoins(0);
    const int ticket = Data().Tables()->Consumables().GetList(Managed::ConsumablesCode::SkipAds)->front()->id;
    // Two tickets, so that the one left at the end shows that exactly one was spent.
    Data().CollectManagedItem(Managed::Code::Consumables, ticket, 2, Managed::CollectHow::None);
    const int adverts = engine::PlayerPrefs::GetInt(RewardedAdHandler::ShowAdsCountKey);
    PublisherSdk::Get().SetAdMode(PublisherSdk::AdMode::Decline);
    Open(kFacilityPanelWorkbench);
    ASSERT_TRUE(Shown("Ads"));
    ASSERT_TRUE(Click(std::string(kFacilityBody) + "Ads"));
    // With no occupant faked there is no question to answer, so the click itself goes on to the
    // ticket.
    EXPECT_FALSE(PublisherSdk::Get().IsPlaying());
    engine::Runtime::RunFrames(30);
    EXPECT_TRUE(Owned(kFacilityPanelWorkbench));
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Data().GetConsumablesData(Managed::ConsumablesCode::SkipAds).second, 1) << "one ticket spent";
    EXPECT_EQ(engine::PlayerPrefs::GetInt(RewardedAdHandler::ShowAdsCountKey), adverts);
    RunTransition();
    EXPECT_FALSE(Hub().facility.Get()->gameObject().activeSelf());
}

// The question protects only an occupant at work, so here the purchase is complete when the click
// returns, and nothing is released.
TEST_F(UIFacilityPanelTest, AnEmptyHarvesterOrAnEmptySlotIsReplacedWithoutAQuestion) {
    for (bool placed : {true, false}) {
        SCOPED_TRACE(placed ? "an empty harvester" : "nothing placed");
        // The first round buys its harvester, so the second needs one that is not owned yet.
        const int id = placed ? kHarvester : kOtherHarvester;
        harvester.empty = true;
        journal.clear();
        PlaceFake();
        // Replaces the hook that PlaceFake has just set; a default Occupant stands for an empty
        // slot.
        if (!placed)
            Panel().findOccupant = [](FacilityPanelCode) { return UIFacilityPanel::Occupant{}; };
        SetCoins(Tables().Facility().GetUnit(id)->price.amount);
        Open(id);
        ASSERT_TRUE(Click(std::string(kFacilityBody) + "Buy"));
        EXPECT_TRUE(Owned(id));
        EXPECT_TRUE(journal.empty());
        RunTransition();
        ClearStack();
    }
}

} // namespace
