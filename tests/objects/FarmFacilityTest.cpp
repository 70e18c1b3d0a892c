/*
 * Drives the farm's growing plant and harvester through their steps over a player's data file,
 * checking both the live object and its stored record. Supplies are timed by the wall clock, which
 * the plant tests set by hand, while harvest phases run on game time through RunSeconds. `prepare`
 * must be assigned before Start, which runs it between loading the storages and building the
 * world. Restart rebuilds both, so object and record pointers taken before it have to be fetched
 * again.
 */
#include "objects/FarmWorldSupport.h"

#include "engine/sprite/SpriteResolver.h"
#include "game/objects/BaseBalloon.h"
#include "game/objects/SpriteComponentSet.h"
#include "game/objects/farm/FAProduct.h"
#include "game/objects/farm/GrowingPlantObject.h"
#include "game/objects/farm/HarvestObject.h"

#include <gtest/gtest.h>

namespace {

using FarmFacilityCode = FacilityLayout::Code;
using Flow = HarvestObject::Flow;

// One supply finishes step 0, two more finish step 1, and step 2 is the last, so three supplies
// grow the plant fully.
constexpr int kWheatPatch = 300418;     // steps: 600 s x1, 1200 s x2, last
constexpr int kFarmTilledPlot = 300401; // a harvester
constexpr int kLittleShed = 300409;     // the farm's storehouse
constexpr int kLettuce = 200401;        // RequiredTime 60, Output 3 at grade 0
constexpr std::int64_t kStart = 1'800'000'000;

class GrowingPlantTest : public FarmWorldTest {};

TEST_F(GrowingPlantTest, AsksForASupplyByTheWallClockAndGrowsAfterEnoughSupplies) {
    SetWallClock(kStart);
    Start();
    auto* plant = Place<GrowingPlantObject>(FarmFacilityCode::FA_Flower1, kWheatPatch);
    ASSERT_NE(plant, nullptr);
    EXPECT_TRUE(plant->IsAskingForSupply()) << "never supplied: the first check asks at once";

    plant->OnInputTap({});
    ASSERT_TRUE(ui->IsOpen("SpriteConfirm"));
    ASSERT_TRUE(Confirm("SpriteConfirm"));
    const FacilityStorage::Growth* growth = Facilities().GetGrowthData(FarmFacilityCode::FA_Flower1);
    ASSERT_NE(growth, nullptr);
    EXPECT_EQ(growth->growthStep, 1) << "one supply finishes the first step";
    EXPECT_EQ(growth->supplyTimeStamp, kStart);
    EXPECT_FALSE(plant->IsAskingForSupply());
    ASSERT_NE(plant->goWateringCan, nullptr);
    EXPECT_TRUE(plant->goWateringCan->activeSelf());
    RunSeconds(5.5);
    EXPECT_FALSE(plant->goWateringCan->activeSelf());
    EXPECT_EQ(plant->MainSpriteSet()->Resolver()->GetCategory(), "Growing") << "the can hides onto the new step";

    // Exactly the interval since the supply asks for nothing; one second more asks at the next check.
    SetWallClock(kStart + 1200);
    // RunSeconds leaves the set wall clock where it stands, so these 61 s only give the plant time
    // to check again. At kStart + 1200 the elapsed time equals step 1's 1200 s and is not yet
    // over; at 1201 it is.
    RunSeconds(61);
    EXPECT_FALSE(plant->IsAskingForSupply());
    SetWallClock(kStart + 1201);
    RunSeconds(61);
    EXPECT_TRUE(plant->IsAskingForSupply());

    // Growth survives a restart: the wall clock alone decides, so the plant asks again at once.
    prepare = [] { SetWallClock(kStart + 1201); };
    // The clock is set in `prepare` so that the rebuilt plant's first check already reads it: 1201
    // s since the stored supply, over the 1200 s of step 1, with no game time needed.
    Restart();
    plant = FacilityAs<GrowingPlantObject>(FarmFacilityCode::FA_Flower1);
    ASSERT_NE(plant, nullptr);
    EXPECT_TRUE(plant->IsAskingForSupply());
    EXPECT_EQ(Facilities().GetGrowthData(FarmFacilityCode::FA_Flower1)->growthStep, 1);
}

TEST_F(GrowingPlantTest, TheLastStepNeverAsks) {
    SetWallClock(kStart);
    prepare = [this] {
        // The plant object does not exist yet at this point, so the supplies go straight into the
        // storage without a tap or a confirm. The first takes growthStep from 0 to 1, the other
        // two take it to 2.
        ASSERT_TRUE(Facilities().CollectFacility(FarmFacilityCode::FA_Flower1, kWheatPatch, Managed::CollectHow::Test));
        for (int i = 0; i < 3; ++i)
            Facilities().SupplyGrowthItems(FarmFacilityCode::FA_Flower1);
    };
    Start();
    auto* plant = FacilityAs<GrowingPlantObject>(FarmFacilityCode::FA_Flower1);
    ASSERT_NE(plant, nullptr);
    EXPECT_EQ(Facilities().GetGrowthData(FarmFacilityCode::FA_Flower1)->growthStep, 2);
    // Far beyond the 1200 s interval of the step before, so silence here can only come from the
    // last step.
    SetWallClock(kStart + 100000);
    RunSeconds(61);
    EXPECT_FALSE(plant->IsAskingForSupply());
    EXPECT_FALSE(plant->IsCheckingSupply());
    EXPECT_TRUE(Logged("Max Level!!!"));
}

class HarvestTest : public FarmWorldTest {
protected:
    void SetUp() override {
        FarmWorldTest::SetUp();
        // Runs on a restart too, unless a test replaces it. The lettuce must be a known product
        // and the storehouse must stand, or a ready crop could not be collected.
        prepare = [this] {
            app.storages->AreaProduct().AddItem(kLettuce, Managed::CollectHow::Test);
            Facilities().CollectFacility(FarmFacilityCode::FA_Inventory, kLittleShed, Managed::CollectHow::Test);
        };
    }
    HarvestObject* Harvester() { return FacilityAs<HarvestObject>(FarmFacilityCode::FA_Harvester1); }
    // Reads the record, not the live countdown, so remainingTime moves only when the harvester
    // stores. The slot must already have a record, as the pointer is dereferenced unchecked.
    const FacilityStorage::Harvester& Stored() {
        return *Facilities().GetHarvesterData(FarmFacilityCode::FA_Harvester1);
    }
    std::int64_t Lettuce() { return app.storages->AreaProduct().GetItemAmount(kLettuce); }
    // Plants lettuce as the harvest popup does once it has taken the cost.
    HarvestObject* Plant() {
        HarvestObject* harvester = Place<HarvestObject>(FarmFacilityCode::FA_Harvester1, kFarmTilledPlot);
        EXPECT_TRUE(harvester->IsEmptyHarvester());
        harvester->OnInputTap({});
        EXPECT_TRUE(ui->IsOpen("HarvestPopup"));
        ui->Close("HarvestPopup");
        harvester->OnClickHarvestStart(kLettuce, 0);
        Settle();
        return harvester;
    }
    // Both phases of lettuce with the watering between: the crop is ready.
    void GrowToReady(HarvestObject* harvester) {
        RunSeconds(30.5);
        Water(harvester);
        RunSeconds(30.5);
        ASSERT_EQ(harvester->CurrentFlow(), Flow::Step_4);
    }
    void Water(HarvestObject* harvester) {
        ASSERT_TRUE(harvester->IsAsking());
        // The balloon's effect depends on the step: after the first phase it asks to confirm the
        // watering, while at Step_4 it collects the crop at once. Water is therefore only for the
        // pause between the phases.
        harvester->OnClickBalloon();
        ASSERT_TRUE(Confirm("SpriteConfirm"));
        Settle();
    }
};

TEST_F(HarvestTest, TwoPhasesOfHalfTheRequiredTimeWithAWateringBetweenThenTheCropIsCollected) {
    Start();
    HarvestObject* harvester = Plant();
    EXPECT_EQ(harvester->CurrentFlow(), Flow::Step_2);
    EXPECT_FLOAT_EQ(harvester->RequiredTime(), 30.0f);
    EXPECT_FALSE(harvester->IsEmptyHarvester());

    // Each phase lasts 60 / 2 = 30 s, so the checks at 29.5 s and 30.5 s enclose its end with half
    // a second to spare.
    RunSeconds(29.5);
    EXPECT_FALSE(harvester->IsAsking()) << "still growing";
    RunSeconds(1.0);
    EXPECT_FALSE(harvester->IsGrowing());
    Water(harvester);
    EXPECT_EQ(harvester->CurrentFlow(), Flow::Step_3);
    EXPECT_EQ(Stored().step, static_cast<int>(Flow::Step_3));
    EXPECT_EQ(Stored().remainingTime, 30);
    RunSeconds(29.5);
    EXPECT_EQ(harvester->CurrentFlow(), Flow::Step_3);
    RunSeconds(1.0);
    EXPECT_EQ(harvester->CurrentFlow(), Flow::Step_4);
    EXPECT_TRUE(harvester->IsAsking());

    const std::int64_t before = Lettuce();
    harvester->OnClickBalloon();
    EXPECT_EQ(Lettuce(), before + 3) << "added with the reset, before the crop lands";
    EXPECT_EQ(Stored().step, static_cast<int>(Flow::Step_1));
    ASSERT_NE(harvester->faProduct, nullptr);
    EXPECT_TRUE(harvester->faProduct->IsFlying());
    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return ui->IsOpen("RewardPopup"); }, 120));
    EXPECT_EQ(ui->OpenPanels().back().detail, "202:200401:3");
    EXPECT_FALSE(harvester->faProduct->gameObject().activeSelf());
    EXPECT_TRUE(harvester->IsEmptyHarvester());
    EXPECT_FALSE(harvester->IsAsking());
}

TEST_F(HarvestTest, APhaseResumesFromItsTenSecondStoreAfterARestart) {
    Start();
    HarvestObject* harvester = Plant();
    // The 30 s phase is stored every 10 s, so at 25.2 s the record still holds the 10 s left at 20
    // s. The restart resumes from there and the last 5.2 s are grown again, which the check after
    // 9.5 s proves.
    RunSeconds(25.2);
    EXPECT_EQ(Stored().remainingTime, 10) << "stored at 20 s";
    Restart();
    harvester = Harvester();
    ASSERT_NE(harvester, nullptr);
    EXPECT_EQ(harvester->CurrentFlow(), Flow::Step_2);
    EXPECT_EQ(harvester->HarvesterProductID(), kLettuce);
    RunSeconds(9.5);
    EXPECT_FALSE(harvester->IsAsking());
    RunSeconds(1.0);
    EXPECT_TRUE(harvester->IsAsking()) << "the 10 s left of the first phase";
}

TEST_F(HarvestTest, AHarvestLeftWithinItsFirstSecondsIsKeptOverARestart) {
    Start();
    Plant();
    // Shorter than the 10 s between stores, so the only record is the one from the start of the
    // phase, with its full 30 s.
    RunSeconds(3.0);
    Restart();
    HarvestObject* harvester = Harvester();
    ASSERT_NE(harvester, nullptr);
    EXPECT_EQ(harvester->CurrentFlow(), Flow::Step_2) << "stored when the phase began";
    EXPECT_EQ(harvester->HarvesterProductID(), kLettuce);
    EXPECT_EQ(Stored().remainingTime, 30);
    RunSeconds(30.5);
    EXPECT_TRUE(harvester->IsAsking());
}

// A harvester put away, or exchanged for another row, forfeits its crop: the slot is stored empty at the first step
// (the product kept), so neither the same game nor the next start brings the crop back.
class HarvesterLeavingTest : public HarvestTest {
protected:
    static constexpr int kStonePlot = 300402; // the slot's other harvester

    // Plants, lets the first store happen, then puts the slot's row away (`nextRow` 0) or exchanges it.
    void LeaveMidPhase(int nextRow) {
        Start();
        HarvestObject* harvester = Plant();
        // Past the store at 10 s, which leaves 30 - 10 = 20 s in the record, and well before the
        // phase ends.
        RunSeconds(12.0);
        ASSERT_EQ(Stored().step, static_cast<int>(Flow::Step_2));
        ASSERT_EQ(Stored().remainingTime, 20);
        if (nextRow == 0)
            ASSERT_TRUE(Facilities().SetFacility(FarmFacilityCode::FA_Harvester1, 0));
        else
            ASSERT_TRUE(
                Facilities().CollectFacility(FarmFacilityCode::FA_Harvester1, nextRow, Managed::CollectHow::Test));
        Settle();
        EXPECT_EQ(Stored().step, static_cast<int>(Flow::Step_1));
        EXPECT_EQ(Stored().productID, kLettuce);
        if (nextRow != 0) {
            EXPECT_TRUE(harvester->IsEmptyHarvester()) << "the new row starts empty";
            RunSeconds(1.1);
            EXPECT_FALSE(harvester->IsGrowing()) << "the old phase ends without a word";
        }
    }
    // After a restart the slot's harvester (put back when it was put away) stands empty and grows nothing.
    void ExpectEmptyAfterARestart(bool putBack) {
        // Without this the fixture's `prepare` would change the data again; here the restart must
        // find just what the file holds.
        prepare = nullptr;
        Restart();
        if (putBack) {
            ASSERT_TRUE(Facilities().SetFacility(FarmFacilityCode::FA_Harvester1, kFarmTilledPlot));
        }
        Settle();
        HarvestObject* harvester = Harvester();
        ASSERT_NE(harvester, nullptr);
        ASSERT_TRUE(harvester->IsValid());
        EXPECT_TRUE(harvester->IsEmptyHarvester());
        EXPECT_EQ(harvester->CurrentFlow(), Flow::Step_1);
        // Longer than a whole 30 s phase, so a crop resumed from either the 20 s record or a fresh
        // start would be asking by now.
        RunSeconds(31.0);
        EXPECT_FALSE(harvester->IsAsking()) << "no crop grows on";
    }
};

TEST_F(HarvesterLeavingTest, AHarvesterPutAwayMidPhaseIsStoredEmptyAndComesBackEmpty) {
    LeaveMidPhase(0);
    ExpectEmptyAfterARestart(true);
}

TEST_F(HarvesterLeavingTest, AHarvesterExchangedMidPhaseIsStoredEmptyAndTheNewOneStaysEmpty) {
    LeaveMidPhase(kStonePlot);
    ExpectEmptyAfterARestart(false);
}

TEST_F(HarvestTest, ACropCollectedJustBeforeAQuitIsKeptAndTheHarvesterIsEmpty) {
    Start();
    HarvestObject* harvester = Plant();
    GrowToReady(harvester);
    const std::int64_t before = Lettuce();
    harvester->OnClickBalloon();
    ASSERT_TRUE(harvester->faProduct->IsFlying());
    // Skipping the save proves that the collect wrote both the lettuce and the emptied harvester
    // itself. `prepare` adds the lettuce product again on this start, so the exact amount also
    // shows that a repeated AddItem leaves a kept amount alone.
    Restart(false); // quit with the crop in the air, no save after the collect's own
    EXPECT_EQ(Lettuce(), before + 3);
    harvester = Harvester();
    ASSERT_NE(harvester, nullptr);
    EXPECT_TRUE(harvester->IsEmptyHarvester());
}

TEST_F(HarvestTest, AFullStorehouseRefusesTheCropAndTheHarvesterStaysReady) {
    Start();
    HarvestObject* harvester = Plant();
    GrowToReady(harvester);
    const std::int64_t room = parameters->FA_Inventory_Capacity() - parameters->GetInventoryTotalAmount();
    ASSERT_GT(room, 0);
    // Leaves room for 2 while the crop is 3. With 50 free, for example, 48 are added. The crop
    // must be refused whole, not cut down to the 2 that would fit.
    app.storages->AreaProduct().IncreaseAmount(kLettuce, room - 2, Managed::CollectHow::Test);
    const std::int64_t before = Lettuce();
    harvester->OnClickBalloon();
    ASSERT_TRUE(ui->IsOpen("Notification"));
    EXPECT_EQ(ui->OpenPanels().back().detail, app.manager->Tables()->LocalData().InventoryFull());
    EXPECT_EQ(Lettuce(), before);
    Settle();
    EXPECT_EQ(harvester->CurrentFlow(), Flow::Step_4);
    EXPECT_TRUE(harvester->IsAsking());
    EXPECT_EQ(Stored().step, static_cast<int>(Flow::Step_4));
}

TEST_F(HarvestTest, WithoutAStorehouseTheCropWaits) {
    // Replaces the fixture's `prepare` before Start, so the lettuce is known but the storehouse is
    // never bought.
    prepare = [this] { app.storages->AreaProduct().AddItem(kLettuce, Managed::CollectHow::Test); };
    Start();
    HarvestObject* harvester = Plant();
    GrowToReady(harvester);
    harvester->OnClickBalloon();
    ASSERT_TRUE(ui->IsOpen("Notification"));
    EXPECT_EQ(ui->OpenPanels().back().detail, app.manager->Tables()->LocalData().NoHarvesterFacility());
    Settle();
    EXPECT_EQ(harvester->CurrentFlow(), Flow::Step_4);
}

} // namespace
