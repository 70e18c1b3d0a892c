/*
 * Clicks the buttons of the developer panel in a running play scene and looks for their effects in
 * the storages, the spawner, the world and the log. The fixture switches the developer setting on
 * before play starts, and each panel test first shows the panel through the main menu, then fills
 * the input fields if it needs them and clicks. Many tests click the same button several times,
 * and later rounds build on what earlier ones left in the storages, so the order of their cases
 * matters. The last test calls the number parser directly and needs no scene. All of it is built
 * only with PETALTOWN_DEV_TOOLS.
 */
#ifdef PETALTOWN_DEV_TOOLS

#include "ui/MainPanelFixture.h"

#include "game/data/settings/AppSettingContainer.h"
#include "game/scenes/LoadedObjectManager.h"
#include "game/scenes/world/area/Area.h"
#include "game/tables/TableContainer.h"
#include "game/ui/develop/UIDevelopPanel.h"
#include "game/ui/develop/UIDevelopPanelBuilder.h"

#include "engine/localization/Localization.h"
#include "engine/ui/InputField.h"
#include "vantor/UI/CommonUIManager.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// Visitor rows that the spawn button treats differently: the first is queued at the flower shop,
// the other two are spawned at once.
constexpr int kFlowerBuyer = 601001;
constexpr int kThief = 601012;
constexpr int kAquariumVisitor = 601016;

// A new player's play scene in a build with `developOnly` on, so the main menu shows its developer button.
class UIDevelopPanelTest : public MainPanelTest {
protected:
    static constexpr const char* kDevelop = "PlayCanvas/DevelopPanel";

    void SetUp() override {
        MainPanelTest::SetUp();
        // The settings must be in place before StartPlay, because the menu decides from them
        // whether to offer the developer button.
        AppDataManager::CreateFromContent([](AppSettingContainer& settings) { settings.system.developOnly = true; });
        ASSERT_NO_FATAL_FAILURE(StartPlay());
    }
    void TearDown() override {
        // The selected locale is global, so it is put back before the next test whatever this one
        // left behind.
        engine::Localization::SetSelectedLocale("en");
        MainPanelTest::TearDown();
    }

    static UIDevelopPanel& Develop() { return *Hub().develop.Get(); }
    static bool Shown() { return Develop().gameObject().activeInHierarchy(); }
    static std::string In(const std::string& child) { return std::string(kDevelop) + "/" + child; }
    static LoadedObjectManager& Spawner() { return *LoadedObjectManager::Instance(); }
    // The flower buyers queued at the flower shop as manual calls while `act` runs.
    static int ManualCallsDuring(const std::function<void()>& act) {
        // Calls of other types are ignored, so buyers the game queues by itself do not disturb the
        // count. The handler holds a reference to this local counter, which is why it is
        // unsubscribed before the function returns.
        int calls = 0;
        const engine::EventToken token = WorldStorage::OnAddFlowerBuyer.Subscribe([&calls](Visitor::Call call) {
            if (call.callType == Visitor::CallType::Manual)
                ++calls;
        });
        act();
        WorldStorage::OnAddFlowerBuyer.Unsubscribe(token);
        return calls;
    }

    // Shows the panel from the main menu with the mouse.
    void ShowByClicks() {
        // The transition has to end before the entry inside the menu is clicked. An ASSERT here
        // leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(Click(Path("DropdownMenu/Button")));
        RunTransition();
        ASSERT_TRUE(Click(Path("DropdownMenu/Content/Dev")));
        ASSERT_TRUE(Shown());
    }
    static void Type(const char* field, const std::string& text) {
        // Any name other than VisitorID means the coin field. The name is compared as a
        // std::string because comparing two char pointers would compare addresses.
        engine::InputField* input =
            field == std::string("VisitorID") ? Develop().visitorID.Get() : Develop().coin.Get();
        input->SetText(text);
    }
    // Reaches the amount by booking the difference: from 1200 held to 5000 it adds 3800. When the
    // amount is already held it books nothing.
    static void SetCoins(std::int64_t amount) {
        CurrencyStorage& currency = Storages().Currency();
        const std::int64_t held = currency.GetAmount(Managed::CurrencyCode::Coin);
        if (amount > held)
            currency.Increase(Managed::CurrencyCode::Coin, amount - held, Managed::CollectHow::Test);
        else if (amount < held)
            currency.Decrease(Managed::CurrencyCode::Coin, held - amount, Managed::ConsumeWhere::Etc);
    }
};

TEST_F(UIDevelopPanelTest, TheDeveloperButtonShowsAndHidesThePanelOutsideTheStack) {
    ASSERT_FALSE(Shown()) << "hidden when play begins";
    ASSERT_NO_FATAL_FAILURE(ShowByClicks());
    EXPECT_EQ(Hub().NumberOpenPanels(), 0) << "never stacked";
    for (const char* widget :
         {"Save", "SpawnVisitor", "Coin", "SaleStand", "WorkbenchStaff", "Garbage", "FishingBait", "DressStory",
          "FishInTank", "FishLife", "Visit", "Mail", "Dev", "Close", "Fields/VisitorID", "Fields/Coin"})
        EXPECT_TRUE(Reachable(In(widget))) << widget;
    EXPECT_TRUE(Reachable(Path("DropdownMenu/Content/Dev"))) << "the panel leaves the menu free";

    // The menu was left open by ShowByClicks, so its entry can be clicked again directly. The
    // entry works as a toggle, hiding the shown panel and then bringing it back, while Close only
    // hides it.
    ASSERT_TRUE(Click(Path("DropdownMenu/Content/Dev")));
    EXPECT_FALSE(Shown());
    ASSERT_TRUE(Click(Path("DropdownMenu/Content/Dev")));
    EXPECT_TRUE(Shown());
    ASSERT_TRUE(Click(In("Close")));
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(LinesWith({"no developer panel"}).empty());
}

TEST_F(UIDevelopPanelTest, TheToggleKeepsItsLastState) {
    ASSERT_NO_FATAL_FAILURE(ShowByClicks());
    // Starting with true shows that the flag is off at first, and the third click that it can be
    // switched on again.
    for (const bool on : {true, false, true}) {
        ASSERT_TRUE(Click(In("Dev")));
        EXPECT_EQ(Develop().isDeveloping, on);
    }
}

TEST_F(UIDevelopPanelTest, TheVisitorButtonSpawnsByTheRowsKind) {
    ASSERT_NO_FATAL_FAILURE(ShowByClicks());
    struct Case {
        std::string typed;
        // Calls queued at the flower shop.
        int queued;
        std::optional<Visitor::Kind> specific;
        // Spawned at once through the spawner, by its row id (a queued buyer walks in on the shop's next tick).
        std::optional<bool> spawned;
    };
    // Spaces around a number are accepted. 999 is a proper number without a visitor row, and
    // 601001x must be refused as a whole: reading only its leading digits would queue a flower
    // buyer.
    const std::vector<Case> cases{
        {std::to_string(kFlowerBuyer), 1, std::nullopt, std::nullopt},
        {" " + std::to_string(kThief) + " ", 0, Visitor::Kind::Thief, true},
        {std::to_string(kAquariumVisitor), 0, std::nullopt, true},
        {"999", 0, std::nullopt, false},
        {"", 0, std::nullopt, false},
        {"601001x", 0, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("typed '" + c.typed + "'");
        // Emptied for each case, so the spawn lines counted below come from this click alone.
        logLines.clear();
        Type("VisitorID", c.typed);
        // The ASSERT inside the lambda leaves only the lambda, so the event is still unsubscribed
        // when the click fails, and the test is marked as failed all the same.
        EXPECT_EQ(ManualCallsDuring([] { ASSERT_TRUE(Click(In("SpawnVisitor"))); }), c.queued);
        const std::vector<std::string> spawns = LinesWith({"LoadedObjectManager::SpawnVisitor: areaCode="});
        // For the queued buyer this is unset and the spawn lines are not counted, since the moment
        // it walks in depends on the shop's tick.
        if (c.spawned) {
            EXPECT_EQ(spawns.size(), *c.spawned ? 1u : 0u) << ::testing::PrintToString(spawns);
        }
        if (c.spawned.value_or(false) && !spawns.empty()) {
            // std::stoi skips leading spaces and stops at the trailing one, so the padded thief
            // entry is looked up as id=601012.
            EXPECT_NE(spawns.front().find("id=" + std::to_string(std::stoi(c.typed))), std::string::npos)
                << spawns.front();
        }
        if (c.specific) {
            // The first one of its kind may wait a few frames for its template.
            engine::Runtime::RunUntil(
                [&] { return VisitorManager::Instance()->GetSpecificVisitor(*c.specific).has_value(); }, 120);
            // The manager's record and the spawner's object are kept apart, so the instance id
            // from the first is used to find the second.
            const auto spawned = VisitorManager::Instance()->GetSpecificVisitor(*c.specific);
            ASSERT_TRUE(spawned.has_value());
            EXPECT_NE(Spawner().GetVisitor(spawned->instanceID), nullptr);
        }
    }
}

TEST_F(UIDevelopPanelTest, TheCoinButtonSetsTheCoinsAndQueuesAFlowerBuyer) {
    ASSERT_NO_FATAL_FAILURE(ShowByClicks());
    struct Case {
        std::string visitor;
        std::string typed;
        std::int64_t expectedCoins;
        // The change the currency event reports; none when nothing changed.
        std::optional<std::int64_t> reportedChange;
        // Manual calls only, as counted by ManualCallsDuring.
        int flowerShopCalls;
    };
    const std::string buyer = std::to_string(kFlowerBuyer);
    // Every case starts from 5000 coins: 1200 reports -3800, and 7500 reports 2500. Typing 5000
    // changes nothing and reports nothing, yet the buyer still comes. -5 is a whole number, so the
    // buyer is queued while the coins stay. 12x and the twenty-digit number cannot be read, and
    // then neither part happens; the same goes for a missing visitor id. The thief gets the coins
    // set without a call at the flower shop.
    const std::vector<Case> cases{
        {buyer, "1200", 1200, -3800, 1},        {std::to_string(kThief), "7500", 7500, 2500, 0},
        {buyer, "5000", 5000, std::nullopt, 1}, {buyer, "0", 0, -5000, 1},
        {buyer, "-5", 5000, std::nullopt, 1},   {buyer, "12x", 5000, std::nullopt, 0},
        {"", "1200", 5000, std::nullopt, 0},    {buyer, "99999999999999999999", 5000, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("visitor '" + c.visitor + "', coins '" + c.typed + "'");
        // Done before subscribing, so this adjustment is not mistaken for a change made by the
        // button.
        SetCoins(5000);
        // Stays unset when no event arrives, which is different from an event reporting a change
        // of 0.
        std::optional<std::int64_t> reported;
        const engine::EventToken token = CurrencyStorage::OnUpdateCurrency.Subscribe(
            [&reported](Managed::CurrencyCode code, std::int64_t, std::int64_t change) {
                if (code == Managed::CurrencyCode::Coin)
                    reported = change;
            });
        // Both fields keep their text between clicks, so both are written in each case.
        Type("VisitorID", c.visitor);
        Type("Coin", c.typed);
        EXPECT_EQ(ManualCallsDuring([] { ASSERT_TRUE(Click(In("Coin"))); }), c.flowerShopCalls);
        // The handler refers to a variable of this round and must be gone before the round ends.
        CurrencyStorage::OnUpdateCurrency.Unsubscribe(token);
        EXPECT_EQ(Coins(), c.expectedCoins);
        EXPECT_EQ(reported, c.reportedChange);
    }
}

TEST_F(UIDevelopPanelTest, TheSaleStandButtonFillsTheFirstEmptyStand) {
    ASSERT_NO_FATAL_FAILURE(ShowByClicks());
    FacilityStorage& facilities = Storages().Facility();
    // Gives 0 for a slot without layout data, so a missing slot and one with nothing set read the
    // same.
    const auto setted = [&facilities](int layout) {
        const FacilityStorage::LayoutData* slot = facilities.GetLayout(static_cast<FacilityLayout::Code>(layout));
        return slot != nullptr ? slot->settedID : 0;
    };
    ASSERT_NE(setted(101), 0) << "a new player has stand 1";
    // Collecting stands 2 and 4 leaves a gap at 3, which tells filling the first empty stand apart
    // from adding one after the last.
    ASSERT_TRUE(facilities.CollectFacility(static_cast<FacilityLayout::Code>(102), 300103, Managed::CollectHow::Etc));
    ASSERT_TRUE(facilities.CollectFacility(static_cast<FacilityLayout::Code>(104), 300107, Managed::CollectHow::Etc));
    struct Case {
        int layout;
        int facility;
    };
    // Stands 1, 2 and 4 owned: stand 3 first, each as its first row, then 5 and 6, then nothing.
    for (const Case& c : std::vector<Case>{{103, 300105}, {105, 300109}, {106, 300111}, {0, 0}}) {
        SCOPED_TRACE(c.layout);
        const int before = facilities.HasCount();
        ASSERT_TRUE(Click(In("SaleStand")));
        if (c.layout == 0) {
            EXPECT_EQ(facilities.HasCount(), before) << "all six present: nothing";
            continue;
        }
        EXPECT_EQ(setted(c.layout), c.facility);
        EXPECT_TRUE(facilities.ExistFacility(c.facility));
        // The storage alone would not show this: the new stand must also have an object in the
        // scene.
        EXPECT_NE(World().GetFacility(c.layout), nullptr) << "the slot is rebuilt in the world";
    }
}

TEST_F(UIDevelopPanelTest, TheWorkbenchButtonHiresAndSpawnsTheFirstMissingStaff) {
    ASSERT_NO_FATAL_FAILURE(ShowByClicks());
    StaffStorage& staff = Storages().Staff();
    const StaffTable& table = Data().Tables()->Staff();
    // Hired beforehand so that the button has to pass over somebody already there.
    ASSERT_TRUE(staff.AddStaff(table.GetStaffID(Staff::Code::FW_Workbench1), Managed::CollectHow::Etc));
    // Codes 202 to 206 are the five hires still missing, one for each click. 207 is not looked up
    // as a staff code; it marks a sixth click that must change nothing.
    for (int code = 202; code <= 207; ++code) {
        SCOPED_TRACE(code);
        const std::size_t before = staff.GetExistStaffIDs().size();
        ASSERT_TRUE(Click(In("WorkbenchStaff")));
        if (code == 207) {
            EXPECT_EQ(staff.GetExistStaffIDs().size(), before) << "all six hired: nothing";
            continue;
        }
        EXPECT_TRUE(staff.ExistStaff(table.GetStaffID(static_cast<Staff::Code>(code))));
        EXPECT_TRUE(Spawner().IsSpawnedStaff(static_cast<Staff::Code>(code)));
    }
}

TEST_F(UIDevelopPanelTest, TheDropButtonsDropGarbageAlwaysAndBaitOnlyWithTheAquariumOpen) {
    ASSERT_NO_FATAL_FAILURE(ShowByClicks());
    struct Case {
        const char* button;
        DropItem::Kind kind;
        bool openAquarium;
        int dropped;
    };
    // The bait case with the closed aquarium has to run before the one that opens it, because the
    // area is not closed again.
    const std::vector<Case> cases{
        {"Garbage", DropItem::Kind::Garbage, false, 1},
        {"FishingBait", DropItem::Kind::FishingBait, false, 0},
        {"FishingBait", DropItem::Kind::FishingBait, true, 1},
    };
    WorldStorage& world = Storages().World();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        if (c.openAquarium)
            world.OpenArea(Managed::AreaCode::Aquarium);
        // Items from earlier rounds stay on the ground, so the change is compared and not the
        // total.
        const int before = world.GetDroppedItemCount(c.kind);
        ASSERT_TRUE(Click(In(c.button)));
        EXPECT_EQ(world.GetDroppedItemCount(c.kind), before + c.dropped);
    }
}

TEST_F(UIDevelopPanelTest, TheDressAndStoryButtonUnlocksEveryRowAndSaysSo) {
    ASSERT_NO_FATAL_FAILURE(ShowByClicks());
    const TableContainer& tables = *Data().Tables();
    StaffStorage& staff = Storages().Staff();
    // The second round clicks with everything unlocked already and must neither add a row twice
    // nor leave out the notice.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(Click(In("DressStory")));
        for (const auto& row : tables.StaffDress().GetList())
            EXPECT_TRUE(staff.ExistDress(row->id)) << row->id;
        for (const auto& row : tables.StaffStory().GetList())
            EXPECT_TRUE(staff.ExistStory(row->id)) << row->id;
        // ExistDress and ExistStory cannot reveal a duplicate, so the stored lists are measured
        // against the table sizes.
        const nlohmann::json stored = nlohmann::json::parse(staff.ToJson());
        EXPECT_EQ(stored["dressIDs"].size(), tables.StaffDress().GetList().size()) << "none twice";
        EXPECT_EQ(stored["storyIDs"].size(), tables.StaffStory().GetList().size());
        Vantor::UI::UIConfirmPanel& notice = *Hub().simpleNotification.Get();
        ASSERT_TRUE(notice.isActiveAndEnabled());
        EXPECT_EQ(notice.txtNotification.Get()->text(),
                  engine::Localization::GetLocalizedString("UI", "Develop/AllDressStoryUnlocked"));
        // The notice has to finish opening before its button answers, and finish closing before
        // the next round clicks the panel again.
        RunTransition();
        EXPECT_TRUE(Click("PlayCanvas/SimpleNotification/Box/OK")) << "the notice draws over the panel";
        RunTransition();
    }
}

TEST_F(UIDevelopPanelTest, TheFishButtonsAddAFishAndTakeItsLivesUntilItIsGone) {
    ASSERT_NO_FATAL_FAILURE(ShowByClicks());
    WorldStorage& world = Storages().World();
    const int fish = Data().Tables()->AreaProduct().GetList(Managed::AreaCode::Aquarium)->front()->id;
    ASSERT_EQ(world.GetFishInTankCount(), 0);
    // Clicked with no fish first, to show that taking a life from an empty tank is harmless to the
    // count.
    ASSERT_TRUE(Click(In("FishLife")));
    EXPECT_EQ(world.GetFishInTankCount(), 0) << "an empty tank: nothing";

    ASSERT_TRUE(Click(In("FishInTank")));
    ASSERT_EQ(world.GetFishInTankCount(), 1);
    // Taken as a copy, because the record in the storage changes with each click and is gone after
    // the last one.
    const WorldStorageRecords::FishData stored = world.GetFishInTank().front();
    EXPECT_EQ(stored.areaProductID, fish);
    EXPECT_EQ(stored.life, UIDevelopPanel::TestFishLife);
    EXPECT_NE(Spawner().FindFishInTank(stored.dataID), nullptr) << "the fish swims in the tank";

    // Each click takes one life. The expected numbers start right after TestFishLife, so they have
    // to change along with that constant.
    for (const int lifeLeft : {2, 1, 0}) {
        SCOPED_TRACE(lifeLeft);
        ASSERT_TRUE(Click(In("FishLife")));
        // Looked up anew after each click, since the last click removes the record an older
        // pointer would refer to.
        const WorldStorageRecords::FishData* left = world.GetFishInTank(stored.dataID);
        if (lifeLeft == 0) {
            EXPECT_EQ(left, nullptr) << "removed at 0";
        } else {
            ASSERT_NE(left, nullptr);
            EXPECT_EQ(left->life, lifeLeft);
        }
    }
}

TEST_F(UIDevelopPanelTest, SaveWritesThePlayersData) {
    ASSERT_NO_FATAL_FAILURE(ShowByClicks());
    SetCoins(4321);
    // Makes sure there is something to save; otherwise the check after the click would pass
    // without any write.
    ASSERT_TRUE(Storages().Currency().IsDirty());
    ASSERT_TRUE(Click(In("Save")));
    EXPECT_FALSE(Storages().Currency().IsDirty()) << "written at once";
}

// Without a test player or a server session the server buttons do nothing and say why; the visit without a session
// switches to the test player's world at once.
TEST_F(UIDevelopPanelTest, TheServerButtonsNeedTheirSettingsAndASession) {
    ASSERT_NO_FATAL_FAILURE(ShowByClicks());
    ASSERT_TRUE(Click(In("Mail")));
    ASSERT_TRUE(Click(In("Visit")));
    // A line counts if it holds either text, so the two lines are one message from each button.
    EXPECT_EQ(LinesWith({"UIDevelopPanel::SendMail: no receiver of the test mail is set",
                         "UIDevelopPanel::OnClickTest: no test player to visit is set"})
                  .size(),
              2u);
    // A button that gives up early must not leave the waiting state on.
    EXPECT_FALSE(CommonUIManager::Instance()->IsWaiting());

    SystemSettings& system = Data().Settings()->system;
    // Set in the running game's settings, so the next clicks get past the check that stopped them
    // above and reach the one for a session.
    system.developTestPlayers = {"TESTVISIT0000001", "TESTGIFT00000001"};
    logLines.clear();
    ASSERT_TRUE(Click(In("Mail")));
    EXPECT_EQ(LinesWith({"UIDevelopPanel::SendMail: no server session"}).size(), 1u);
    EXPECT_FALSE(CommonUIManager::Instance()->IsWaiting());

    // Taken before the click, so that the wait can tell the scene that is left from the one loaded
    // for the visit.
    PlaySceneMain* home = &Main();
    ASSERT_TRUE(Click(In("Visit")));
    ASSERT_TRUE(RunUntilReloadedAndPlaying(home));
    EXPECT_TRUE(Data().IsVisitMode());
}

TEST(UIDevelopPanelParse, WholeNumbersOnly) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> value;
        bool fitsInt;
    };
    // 2147483648 is one more than a 32-bit int holds, so only the 64-bit parser accepts it.
    // 9223372036854775807 is the largest 64-bit value, and one more is refused instead of wrapping
    // round. Spaces are allowed around a number but not inside it, and a plus sign, a fraction or
    // a hex prefix is refused.
    for (const Case& c : std::vector<Case>{{"42", 42, true},
                                           {"  -7 ", -7, true},
                                           {"2147483648", 2147483648LL, false},
                                           {"9223372036854775807", INT64_MAX, false},
                                           {"9223372036854775808", std::nullopt, false},
                                           {"", std::nullopt, false},
                                           {"   ", std::nullopt, false},
                                           {"1.5", std::nullopt, false},
                                           {"+3", std::nullopt, false},
                                           {"3 4", std::nullopt, false},
                                           {"0x10", std::nullopt, false}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(UIDevelopPanel::ParseInt64(c.text), c.value);
        const std::optional<int> small = UIDevelopPanel::ParseInt(c.text);
        EXPECT_EQ(small.has_value(), c.fitsInt);
        // The values are compared only when both parsers gave one; a wrong refusal is already
        // caught by the two checks above.
        if (small && c.value) {
            EXPECT_EQ(*small, *c.value);
        }
    }
}

} // namespace

#endif
