/*
 * Checks how CumulativeParameters adds up the parameter values of facilities and staff, and the
 * time formulas of ParameterCalculator. A test may first change `startup`, then calls `Build` to
 * wire the storages, tables and component, and then either calls `Initialize` to sum what is owned
 * or adds single values by hand. Results come back through the getters, while `raised` and the
 * captured log show which events and errors went with them. The calculator test is plain
 * arithmetic and uses no fixture.
 */
#include "engine/EngineTestFixture.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/data/settings/AppSettingContainer.h"
#include "game/data/settings/StartupData.h"
#include "game/scenes/CumulativeParameters.h"
#include "game/scenes/ParameterCalculator.h"
#include "game/tables/FacilityTableUnit.h"
#include "game/tables/StaffTableUnit.h"
#include "game/tables/TableContainer.h"
#include "vantor/Managed/AreaCode.h"
#include "vantor/Managed/CollectHow.h"
#include "vantor/Managed/ConsumeWhere.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Code = CumulativeParameters::Code;
using Managed::AreaCode;

using IdleReward = std::pair<std::int64_t, std::int64_t>;

// Shipped consumable rows: a bouquet and an item piece.
constexpr int kBouquet = 800101;
constexpr int kItemPiece = 800501;

// Makes a row with just an id, a slot and parameters; the remaining fields keep their defaults.
std::shared_ptr<FacilityTableUnit> FacilityRow(int id, FacilityLayout::Code layout,
                                               std::vector<CumulativeParameters::Parameter> parameters) {
    auto row = std::make_shared<FacilityTableUnit>();
    row->id = id;
    row->facilityLayoutCode = layout;
    row->cumulativeParameters = std::move(parameters);
    return row;
}

std::shared_ptr<StaffTableUnit> StaffRow(int id, std::vector<CumulativeParameters::Parameter> parameters) {
    auto row = std::make_shared<StaffTableUnit>();
    row->id = id;
    row->cumulativeParameters = std::move(parameters);
    return row;
}

// The persistent objects of a run with the player's and a visited friend's facilities and staff, the tables'
// facility and staff rows replaced by a few with known parameters, and the scene's sums.
class CumulativeParametersTest : public EngineTest {
protected:
    // The player and the visited friend own different ids, so a sum shows by its value whose
    // facilities and staff were counted. A test that needs more start data adds it after this and
    // before `Build`.
    void SetUp() override {
        EngineTest::SetUp();
        engine::PlayerPrefs::UseMemory();
        // 300199 is owned but has no row.
        startup.facility.facilityIDs = {300101, 300199, 300102};
        startup.staff.members = {{401002, 0, 0}};
        startup.hostFacility.facilityIDs = {300103};
        startup.hostStaff.members = {{401003, 0, 0}};
    }

    // The order matters: the start data is handed over before the manager initializes the
    // storages, and the table rows are replaced after it, so the known rows are the ones in place
    // when the tests sum. It leaves `Initialize` of the component to the tests, because some want
    // visit mode set first and others want sums that start at zero.
    void Build() {
        auto* root = engine::GameObject::Create("App");
        auto* settings = root->AddComponent<AppSettingContainer>();
        tables = root->AddComponent<TableContainer>();
        storages = root->AddComponent<StorageContainer>();
        // Both sets of start data get the same content, so it makes no difference which of them is
        // used.
        storages->startupData = startup;
        storages->startupDataForSampleBuild = startup;
        manager = root->AddComponent<AppDataManager>();
        manager->settings = settings;
        manager->tables = tables;
        manager->storages = storages;
        ASSERT_TRUE(manager->Initialize());

        // The rows mix good and bad parameters on purpose: 300101 carries a None between two valid
        // codes, and 300104 has the code 20007, which is rejected, and a negative capacity.
        FacilityTable::AreaData shop(AreaCode::FlowerShop);
        shop.list = {
            FacilityRow(300101, FacilityLayout::Code::FS_SaleStand1,
                        {{Code::FS_IdleReward, 5}, {Code::None, 3}, {Code::Inventory_Capacity, 10}}),
            FacilityRow(300102, FacilityLayout::Code::FS_SaleStand2,
                        {{Code::FSSaleStand2_TimeEfficiency, 20}, {Code::PLGamble_DailyChance, 2}}),
            FacilityRow(300103, FacilityLayout::Code::FS_SaleStand3, {{Code::FSSaleStand3_TimeEfficiency, 7}}),
            FacilityRow(300104, FacilityLayout::Code::FS_SaleStand4,
                        {{Code::FS_IdleReward, 1}, {static_cast<Code>(20007), 1}, {Code::Inventory_Capacity, -4}}),
        };
        tables->Facility().areaDataList = {shop};
        tables->Staff().list = {
            StaffRow(401002, {{Code::FS_MaxIdleReward, 60}, {Code::FSSaleStand2_TimeEfficiency, 5}}),
            StaffRow(401003, {{Code::PLGamble_DailyChance, 9}}),
            StaffRow(401004, {{Code::FSSaleStand6_TimeEfficiency, 30}}),
        };

        // The subscription is made before any test calls `Initialize`, so an event raised during
        // the first summing would be recorded too.
        parameters = engine::GameObject::Create("CumulativeParameters")->AddComponent<CumulativeParameters>();
        CumulativeParameters::OnUpdateParameter.Subscribe([this](Code code) { raised.push_back(code); });
    }

    // Counts log lines and not occurrences: a line holding the fragment twice adds one. Use it
    // where a message must come exactly once, which `Logged` does not tell.
    int Count(std::string_view fragment) const {
        int count = 0;
        for (const std::string& line : logLines)
            count += line.find(fragment) != std::string::npos ? 1 : 0;
        return count;
    }

    // Takes effect only if changed before `Build`, which passes it to the storages.
    StartupData startup;
    TableContainer* tables = nullptr;
    StorageContainer* storages = nullptr;
    AppDataManager* manager = nullptr;
    CumulativeParameters* parameters = nullptr;
    // Codes in the order their events came; a test clears it to look at later events alone.
    std::vector<Code> raised;
};

TEST_F(CumulativeParametersTest, InitializeSumsOwnedFacilitiesThenHiredStaffWithoutEvents) {
    Build();
    parameters->Initialize();

    // The 5 comes from facility 300101 and the 60 from staff member 401002, so the pair is filled
    // from both sources.
    EXPECT_EQ(parameters->GetIdleReward(AreaCode::FlowerShop), IdleReward(5, 60));
    EXPECT_EQ(parameters->FA_Inventory_Capacity(), 10);
    // Layout 102 gets 20 from facility 300102 and 5 from staff member 401002.
    EXPECT_EQ(parameters->GetFSSaleStand_TimeEfficiency(102), 25) << "a facility's and a staff member's add up";
    EXPECT_EQ(parameters->PL_Gamble_DailyChance(), 2);
    EXPECT_EQ(parameters->GetFSSaleStand_TimeEfficiency(103), 0) << "the friend's facility is not the player's";
    EXPECT_TRUE(raised.empty());

    // The row's None is skipped with a warning and an error, and the rest of the row still counts; the owned id
    // without a row is skipped silently.
    EXPECT_EQ(Count("warning: CumulativeParameters::AccumulateParameter: Wrong paramter code. parmeter.code=None"), 1);
    // The facility's error names the row and the code, which the warning before it does not.
    EXPECT_EQ(Count("error: CumulativeParameters::AccumulateFacilityParameter: Wrong facility paramter code. "
                    "facilityID=300101, code=None"),
              1);
    EXPECT_FALSE(Logged("300199"));
}

TEST_F(CumulativeParametersTest, VisitModeSumsTheFriendsFacilitiesAndStaff) {
    Build();
    // Visit mode is set before the summing, because `Initialize` reads the facilities and staff of
    // whichever world is current.
    manager->SetVisitMode(true);
    parameters->Initialize();

    // Only the friend's 300103 gives 7 and 401003 gives 9; the player's idle reward, capacity and
    // daily chance of 2 must not leak in.
    EXPECT_EQ(parameters->GetFSSaleStand_TimeEfficiency(103), 7);
    EXPECT_EQ(parameters->PL_Gamble_DailyChance(), 9);
    EXPECT_EQ(parameters->GetIdleReward(AreaCode::FlowerShop), IdleReward(0, 0));
    EXPECT_EQ(parameters->FA_Inventory_Capacity(), 0);
}

TEST_F(CumulativeParametersTest, CollectingWhilePlayingAddsWithOneEventPerValidParameterInRowOrder) {
    Build();
    parameters->Initialize();

    // Collecting is enough to add a facility's values; the test never sets it into its slot. The
    // row gives idle reward 5 + 1 = 6 and capacity 10 - 4 = 6, and its rejected middle code raises
    // no event and does not stop the one after it.
    ASSERT_TRUE(storages->PlayerFacility().CollectFacility(FacilityLayout::Code::FS_SaleStand4, 300104,
                                                           Managed::CollectHow::Test));
    EXPECT_EQ(raised, (std::vector<Code>{Code::FS_IdleReward, Code::Inventory_Capacity}));
    EXPECT_EQ(parameters->GetIdleReward(AreaCode::FlowerShop).first, 6);
    EXPECT_EQ(parameters->FA_Inventory_Capacity(), 6) << "a negative value lowers the sum";
    EXPECT_EQ(Count("Wrong facility paramter code. facilityID=300104, code=20007"), 1);

    ASSERT_TRUE(storages->PlayerStaff().AddStaff(401004, Managed::CollectHow::Test));
    EXPECT_EQ(raised.back(), Code::FSSaleStand6_TimeEfficiency);
    EXPECT_EQ(parameters->GetFSSaleStand_TimeEfficiency(106), 30);

    // A disabled object hears nothing.
    raised.clear();
    parameters->SetEnabled(false);
    // Removing and hiring 401004 again would add a second 30 if only the hiring were heard. The
    // empty `raised` covers the case where the two changes would cancel out.
    ASSERT_TRUE(storages->PlayerStaff().RemoveStaff(401004, Managed::ConsumeWhere::None));
    ASSERT_TRUE(storages->PlayerStaff().AddStaff(401004, Managed::CollectHow::Test));
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(parameters->GetFSSaleStand_TimeEfficiency(106), 30);
}

TEST_F(CumulativeParametersTest, GettersAnswerZeroForAWrongAreaOrLayoutWithTheirErrors) {
    Build();
    // Each stand's code is paired with the layout number its getter expects. The stands then
    // receive the different values 1 to 6, so two swapped stands would show up.
    const std::vector<std::pair<Code, int>> stands = {
        {Code::FSSaleStand1_TimeEfficiency, 101}, {Code::FSSaleStand2_TimeEfficiency, 102},
        {Code::FSSaleStand3_TimeEfficiency, 103}, {Code::FSSaleStand4_TimeEfficiency, 104},
        {Code::FSSaleStand5_TimeEfficiency, 105}, {Code::FSSaleStand6_TimeEfficiency, 106},
    };
    for (size_t i = 0; i < stands.size(); ++i)
        ASSERT_TRUE(parameters->AccumulateParameter({stands[i].first, static_cast<std::int32_t>(i + 1)}));
    for (size_t i = 0; i < stands.size(); ++i)
        EXPECT_EQ(parameters->GetFSSaleStand_TimeEfficiency(stands[i].second), static_cast<std::int64_t>(i + 1))
            << stands[i].second;
    EXPECT_TRUE(raised.empty()) << "a direct addition raises nothing";

    // 100 and 107 lie just outside the valid range of 101 to 106.
    for (const int layout : {100, 107, 0}) {
        EXPECT_EQ(parameters->GetFSSaleStand_TimeEfficiency(layout), 0);
        EXPECT_TRUE(Logged("error: CumulativeParameters::GetFSSaleStand_TimeEfficiency: Wrong layoutCode. layoutCode=" +
                           std::to_string(layout)));
    }
    // The flower shop gets a reward first, so the zero for the Aquarium comes from the area check
    // and not from an empty sum.
    ASSERT_TRUE(parameters->AccumulateParameter({Code::FS_IdleReward, 3}));
    EXPECT_EQ(parameters->GetIdleReward(AreaCode::Aquarium), IdleReward(0, 0));
    EXPECT_TRUE(Logged("error: CumulativeParameters::GetIdleReward: Wrong areaCode. areaCode=Aquarium"));
}

TEST_F(CumulativeParametersTest, InventoryIsFullAtItsCapacityAndOverflowsPastIt) {
    // 60 bouquets and 35 products make the 95 in use; the 500 item pieces would push it far past
    // the capacity if they counted. `Initialize` is not called, so the capacity is exactly the 100
    // added below.
    startup.consumables.consumalbesList = {{kBouquet, 60}, {kItemPiece, 500}};
    startup.areaProduct.products = {AreaProductStorageRecords::AreaProductData(500101)};
    startup.areaProduct.products[0].amount = 35;
    Build();
    ASSERT_TRUE(parameters->AccumulateParameter({Code::Inventory_Capacity, 100}));

    EXPECT_EQ(parameters->GetInventoryTotalAmount(), 95) << "item pieces take no room";
    EXPECT_FALSE(parameters->IsFullInventory());
    // 95 + 5 fills the 100 exactly and still fits, while 95 + 6 is one too many.
    EXPECT_FALSE(parameters->IsOverflowInventory(5));
    EXPECT_TRUE(parameters->IsOverflowInventory(6));

    // The friend's world has its own facilities but not its own inventory.
    manager->SetVisitMode(true);
    EXPECT_EQ(parameters->GetInventoryTotalAmount(), 95);

    // `Increase` returns the new amount of that item, 65, and with the 35 products the total
    // reaches the capacity of 100.
    ASSERT_EQ(storages->Consumables().Increase(kBouquet, 5, Managed::CollectHow::Test), 65);
    EXPECT_TRUE(parameters->IsFullInventory());
}

TEST(ParameterCalculator, TimesAreHalvedShortenedByTheEfficiencyAndNeverNegative) {
    struct Case {
        float requiredTime;
        std::int64_t efficiency;
        float expected;
    };
    // The expected time is half the required time, less the efficiency percentage: 60 s at 20% is
    // 30 * 0.8 = 24, and at -20% it is 30 * 1.2 = 36. From 100% on the result stays at zero, since
    // 101% would give a negative time.
    const std::vector<Case> cases = {
        {60.0f, 0, 30.0f},  {60.0f, 20, 24.0f}, {60.0f, -20, 36.0f},    {60.0f, 50, 15.0f},
        {60.0f, 100, 0.0f}, {60.0f, 101, 0.0f}, {60.0f, 1000000, 0.0f}, {0.0f, 20, 0.0f},
    };
    for (const Case& c : cases) {
        const float sale = ParameterCalculator::GetFSSaleStandTime(c.requiredTime, c.efficiency);
        EXPECT_FLOAT_EQ(sale, c.expected) << c.requiredTime << " s at " << c.efficiency << "%";
        EXPECT_GE(sale, 0.0f);
        // Zero and negative zero compare equal, so the checks above would accept a negative zero
        // and the sign bit has to be tested by itself.
        EXPECT_FALSE(std::signbit(sale)) << "no negative zero either";
        // The workbench must follow the same formula, so the two results are compared exactly and
        // without a tolerance.
        EXPECT_EQ(ParameterCalculator::GetFWWorkbenchTime(c.requiredTime, c.efficiency), sale);
    }
    // Single precision, step by step: 20% of a minute is exactly 24 seconds.
    EXPECT_EQ(ParameterCalculator::GetFSSaleStandTime(60.0f, 20), 24.0f);
    // Harvesting takes no efficiency: the time is only halved, and a negative input ends at zero.
    EXPECT_EQ(ParameterCalculator::GetHarvestTime(45.0f), 22.5f);
    EXPECT_EQ(ParameterCalculator::GetHarvestTime(-1.0f), 0.0f);
}

} // namespace
