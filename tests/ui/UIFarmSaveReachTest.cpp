#include "ui/PlayUITestFixture.h"
#include "ui/SaveWriter.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/objects/BaseBalloon.h"
#include "game/objects/facility/FactoryObject.h"
#include "game/objects/farm/HarvestObject.h"
#include "game/objects/staff/DeliveryStaff.h"
#include "game/scenes/DeliveryManager.h"
#include "game/scenes/LoadedObjectManager.h"
#include "game/scenes/world/WorldManager.h"
#include "game/tables/DialogueTable.h"
#include "game/tables/QuestTable.h"
#include "game/tables/TableContainer.h"
#include "game/ui/UIPriceButton.h"
#include "game/ui/delivery/UIDeliveryPopup.h"
#include "game/ui/delivery/UIDeliveryScrollerCell.h"
#include "game/ui/delivery/UIDeliveryScrollerController.h"
#include "game/ui/factory/UIFactoryPopup.h"
#include "game/ui/harvest/UIHarvesterPopup.h"

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PlayerPrefs.h"

#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using Layout = FacilityLayout::Code;
using OrderState = DeliveryOrder::State;

constexpr int kTilledPlot = 300401;   // a harvester that grows lettuce
constexpr int kLittleShed = 300409;   // the farm's storehouse
constexpr int kCozyWorkshop = 300412; // the farm's bouquet factory
constexpr int kCourier = 401012;      // the farm's first delivery staff member
constexpr int kLettuce = 200401;      // costs 5 coins to plant at grade 0
constexpr int kDeliveryRose = 800101;
constexpr std::int64_t kCoins = 1000;
constexpr const char* kBoard = "PlayCanvas/DeliveryPopup/Frame/Body/List/Scroller/Content";

// A player's save written as the game keeps it, the tutorial line done and the farm open: a tilled plot, the Little
// Shed, the cozy workshop, the first courier hired, lettuce learned, one delivery rose held, and two bouquet orders on
// the board: order 2 brought back by the courier and waiting for its reward, order 1 (one rose) still to send. The play
// scene starts on it, and the camera stands on the farm.
class UIFarmSaveReachTest : public PlayUITest {
protected:
    void SetUp() override {
        PlayUITest::SetUp();
        SaveWriter save;
        StartupData& records = save.records;
        records.world.openedAreas.emplace_back(Managed::AreaCode::Farm);
        for (const auto& [code, id] :
             {std::pair{Layout::FA_Harvester1, kTilledPlot}, std::pair{Layout::FA_Inventory, kLittleShed},
              std::pair{Layout::FA_Factory, kCozyWorkshop}}) {
            records.facility.facilityIDs.push_back(id);
            records.facility.layouts.emplace_back(code, id, engine::Vector2{}, false);
        }
        records.staff.members.emplace_back(kCourier, 0, 0);
        records.areaProduct.products.emplace_back(kLettuce);
        records.consumables.consumalbesList.emplace_back(kDeliveryRose, 1);
        const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
        records.deliveryOrder.renewalTimeStamp = now;
        DeliveryOrderStorage::OrderData waiting(2);
        waiting.staffID = kCourier;
        waiting.state = OrderState::Rewardable;
        waiting.timeStamp = now - 3600;
        records.deliveryOrder.bouquet.orders = {DeliveryOrderStorage::OrderData(1), waiting};
        // The tutorial line is done, so its banner leaves the farm's lower half free for touches.
        QuestTable quests;
        ASSERT_TRUE(quests.LoadTable());
        records.contents.tutorials.clear();
        if (const auto* tutorials = quests.GetList(Quest::Category::Tutorial))
            for (const auto& row : *tutorials) {
                ContentsStorage::QuestData done(row->id);
                done.state = Quest::State::Rewarded;
                records.contents.tutorials.push_back(done);
            }
        for (auto& currency : records.currency.currencies)
            if (currency.code == Managed::CurrencyCode::Coin)
                currency.amount = kCoins;

        _dataDir = std::filesystem::path(::testing::TempDir()) / ("petaltown-farm-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_dataDir);
        ASSERT_TRUE(save.WriteTo(_dataDir));
        const engine::PrefsOpenReport report =
            engine::PlayerPrefs::Open((_dataDir / engine::PlayerPrefs::DefaultFileName).string());
        ASSERT_TRUE(report.ok) << report.error;
        LoadWithHub();
        ASSERT_TRUE(RunUntilPlaying());
        // The first openings' dialogues are another test's: each panel here opens alone.
        for (Dialogue::Code code :
             {Dialogue::Code::OpenHarvestUI, Dialogue::Code::OpenFactoryUI, Dialogue::Code::OpenDeliveryUI})
            if (const auto row = Tables().Dialogue().GetUnit(code))
                Storages().Contents().AddDialogue(row->id);
        World().JumpToTargetArea(Managed::AreaCode::Farm);
        ASSERT_TRUE(
            engine::Runtime::RunUntil([] { return World().CurrentArea() == Managed::AreaCode::Farm; }, kMaxFrames));
        ASSERT_NO_FATAL_FAILURE(ClearStack());
        logLines.clear();
    }

    void TearDown() override {
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::UseMemory();
        std::filesystem::remove_all(_dataDir);
        PlayUITest::TearDown();
    }

    void ClearStack() {
        for (int round = 0; round < 20; ++round) {
            RunTransition();
            if (Hub().NumberOpenPanels() == 0 && !DialogueManager::Instance()->IsOnDialogue())
                break;
            Hub().CloseAll();
            RunTransition();
            ASSERT_TRUE(FinishDialogue());
        }
        ASSERT_EQ(Hub().NumberOpenPanels(), 0);
    }

    static StorageContainer& Storages() { return *Data().Storages(); }
    static TableContainer& Tables() { return *Data().Tables(); }
    static WorldManager& World() { return *WorldManager::Instance(); }
    static std::int64_t Coins() { return Data().GetCollectedAmount(Managed::Code::Currency, 1); }
    static Vantor::UI::UIPanel* Top() {
        const auto& opened = Hub().Opened();
        return opened.empty() ? nullptr : opened.back().Get();
    }

    static DeliveryStaff* Courier() {
        return dynamic_cast<DeliveryStaff*>(LoadedObjectManager::Instance()->GetStaff(Staff::Code::FA_Delivery1));
    }
    template <class T> static T* FacilityAt(Layout code) {
        return dynamic_cast<T*>(World().GetFacility(static_cast<int>(code)));
    }

    // A touch of the object standing at `foot`, as a finger's through the input system: down, a frame, up. The finger
    // lands half a unit above the foot, on the object's picture rather than on its lower edge.
    static ::testing::AssertionResult TapWorld(engine::Vector2 foot) {
        const engine::Vector2 world{foot.x, foot.y + 0.5f};
        const engine::Vector3 screen = engine::Camera::Main()->WorldToScreenPoint({world.x, world.y, 0.0f});
        if (screen.x < 0.0f || screen.y < 0.0f || screen.x > static_cast<float>(engine::Screen::width()) ||
            screen.y > static_cast<float>(engine::Screen::height()))
            return ::testing::AssertionFailure() << "(" << world.x << ", " << world.y << ") is off screen";
        const engine::Vector2 point{screen.x, screen.y};
        const engine::Runtime::Seconds touchFrame{1.0 / 60.0};
        engine::InputSystem::InjectMouseMove(point);
        engine::Runtime::RunFrames(1, touchFrame);
        if (engine::InputSystem::IsPointerOverUI())
            return ::testing::AssertionFailure() << "the interface covers the point";
        engine::InputSystem::InjectMouseDown(point);
        engine::Runtime::RunFrames(1, touchFrame);
        engine::InputSystem::InjectMouseUp(point);
        engine::Runtime::RunFrames(1, touchFrame);
        return ::testing::AssertionSuccess();
    }

    // Opens the delivery board with a touch of the courier, who walks about the farm.
    static ::testing::AssertionResult OpenBoardByCourier() {
        DeliveryStaff* courier = Courier();
        if (courier == nullptr)
            return ::testing::AssertionFailure() << "the courier is not on the farm";
        if (::testing::AssertionResult tapped = TapWorld(courier->Position()); !tapped)
            return tapped;
        return RunUntilReachable("PlayCanvas/DeliveryPopup/Frame/Close");
    }

    static std::string CellPath(int index, const char* part) {
        return std::string(kBoard) + "/Cell " + std::to_string(index) + "/" + part;
    }
    static OrderState State(int id) {
        return Storages().DeliveryOrder().GetOrder(DeliveryOrder::Category::Bouquet, id)->state;
    }
    static std::string BalloonSprite(DeliveryStaff& staff) {
        engine::Image* image = staff.balloon != nullptr ? staff.balloon->ButtonImage() : nullptr;
        return image != nullptr ? image->sprite() : std::string();
    }

private:
    std::filesystem::path _dataDir;
};

// The harvester, the workshop and the courier, each touched where it stands on the farm, open their panels.
TEST_F(UIFarmSaveReachTest, TheFarmsObjectsOpenTheirPanelsWhenTouched) {
    struct Case {
        const char* name;
        std::function<engine::Vector2()> where;
        const char* close;
        std::function<Vantor::UI::UIPanel*()> panel;
    };
    for (const Case& c : std::vector<Case>{
             {"workshop", [] { return FacilityAt<FactoryObject>(Layout::FA_Factory)->Position(); },
              "PlayCanvas/FactoryPopup/Frame/Close", [] { return Hub().factory.Get(); }},
             {"harvester", [] { return FacilityAt<HarvestObject>(Layout::FA_Harvester1)->Position(); },
              "PlayCanvas/HarvestPopup/Frame/Close", [] { return Hub().harvestPopup.Get(); }},
             {"courier", [] { return Courier()->Position(); }, "PlayCanvas/DeliveryPopup/Frame/Close",
              [] { return Hub().delivery.Get(); }},
         }) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(TapWorld(c.where()));
        ASSERT_TRUE(RunUntilReachable(c.close));
        EXPECT_EQ(Top(), c.panel());
        RunTransition();
        ASSERT_TRUE(Click(c.close));
        ASSERT_NO_FATAL_FAILURE(ClearStack());
    }
}

// The harvester's popup, opened from the plot, plants the chosen crop: its cost is spent and the plot grows it.
TEST_F(UIFarmSaveReachTest, AHarvestChosenInThePopupIsPaidAndGrowsInThePlot) {
    HarvestObject* plot = FacilityAt<HarvestObject>(Layout::FA_Harvester1);
    ASSERT_NE(plot, nullptr);
    ASSERT_TRUE(plot->IsEmptyHarvester());
    ASSERT_TRUE(TapWorld(plot->Position()));
    ASSERT_TRUE(RunUntilReachable("PlayCanvas/HarvestPopup/Frame/Close"));
    RunTransition();
    ASSERT_TRUE(Click("PlayCanvas/HarvestPopup/Frame/Body/List/Scroller/Content/Row 0/Cell 0"));
    UIHarvesterPopup& popup = *Hub().harvestPopup.Get();
    ASSERT_EQ(popup.HarvestID(), kLettuce);
    const std::int64_t cost = popup.harvestButton->Item().amount;
    ASSERT_GT(cost, 0);
    ASSERT_TRUE(Click(UIClicker::PathOf(&popup.harvestButton->gameObject())));
    RunTransition();
    EXPECT_EQ(Coins(), kCoins - cost);
    EXPECT_FALSE(plot->IsEmptyHarvester());
    EXPECT_EQ(plot->HarvesterProductID(), kLettuce);
    const FacilityStorage::Harvester* stored = Storages().Facility().GetHarvesterData(Layout::FA_Harvester1);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->productID, kLettuce);
}

// The courier's reward taken on the board frees it, its balloon redrawn; it then takes the next order out, the
// bouquet spent.
TEST_F(UIFarmSaveReachTest, TheCourierFreedByItsRewardSendsTheNextOrderByMouse) {
    DeliveryStaff* courier = Courier();
    ASSERT_NE(courier, nullptr);
    EXPECT_FALSE(courier->IsWorkable()) << "back from order 2, resting until its reward is taken";
    EXPECT_EQ(BalloonSprite(*courier), BaseBalloon::EmotionSprite(EmotionalBalloon::Code::Satisfied));
    ASSERT_TRUE(OpenBoardByCourier());
    RunTransition();
    // The order waiting for its reward comes first.
    ASSERT_EQ(Hub().delivery->view->CurrentData().front().tbUnit->id, 2);
    ASSERT_TRUE(Click(CellPath(0, "Button")));
    EXPECT_EQ(State(2), OrderState::Rewarded);
    EXPECT_TRUE(courier->IsWorkable());
    EXPECT_EQ(BalloonSprite(*courier), BaseBalloon::EmotionSprite(EmotionalBalloon::Code::Waiting));
    EXPECT_TRUE(courier->balloon->gameObject().activeSelf());
    EXPECT_EQ(DeliveryManager::Instance()->GetWorkableStaffCode(DeliveryOrder::Category::Bouquet),
              Staff::Code::FA_Delivery1);
    // The reward popup covers the board until it is closed.
    ASSERT_TRUE(RunUntilReachable("PlayCanvas/RewardPopup/Frame/Body/ConfirmRow/Confirm"));
    RunTransition();
    ASSERT_TRUE(Click("PlayCanvas/RewardPopup/Frame/Body/ConfirmRow/Confirm"));
    RunTransition();

    ASSERT_EQ(Hub().delivery->view->CurrentData().front().tbUnit->id, 1);
    ASSERT_TRUE(Click(CellPath(0, "Button")));
    RunTransition();
    EXPECT_EQ(Storages().Consumables().GetAmount(kDeliveryRose), 0);
    EXPECT_EQ(State(1), OrderState::OnDelivery);
    EXPECT_EQ(Storages().DeliveryOrder().GetOrder(DeliveryOrder::Category::Bouquet, 1)->staffID, kCourier);
    EXPECT_FALSE(courier->IsWorkable()) << "out on order 1";
    EXPECT_EQ(courier->CurrentState(), MovableStaff::State::MoveToTarget);
    EXPECT_EQ(Top(), Hub().delivery.Get()) << "no notice: the order went out";
}

// A start that fails after the bouquet was spent (the order left the board's offer while it was shown) gives the
// bouquet back, saves it and shows the notice; the courier stays free.
TEST_F(UIFarmSaveReachTest, ADeliveryThatDoesNotGoOutGivesTheBouquetBack) {
    ASSERT_TRUE(OpenBoardByCourier());
    RunTransition();
    ASSERT_TRUE(Click(CellPath(0, "Button")));
    ASSERT_NO_FATAL_FAILURE(ClearStack());
    ASSERT_TRUE(Courier()->IsWorkable());
    ASSERT_TRUE(OpenBoardByCourier());
    RunTransition();
    engine::GameObject* cellObject = FindPath(CellPath(0, "").substr(0, CellPath(0, "").size() - 1));
    ASSERT_NE(cellObject, nullptr);
    UIDeliveryScrollerCell* cell = cellObject->GetComponent<UIDeliveryScrollerCell>();
    ASSERT_EQ(cell->TableUnit()->id, 1);
    // Another road sends order 1 out while the board still offers it.
    ASSERT_TRUE(Storages().DeliveryOrder().SetStartDeliveryState(DeliveryOrder::Category::Bouquet, 1, 0, 0));
    cell->OnClickDeliveryBtn(DeliveryOrder::Category::Bouquet, 1, OrderState::Deliverable);
    RunTransition();
    EXPECT_EQ(Storages().Consumables().GetAmount(kDeliveryRose), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetString(ConsumablesStorage::StorageKey),
              engine::Json::ToJson(Storages().Consumables().Data()))
        << "the bouquet given back is saved";
    EXPECT_EQ(Top(), Hub().notification.Get());
    EXPECT_TRUE(Courier()->IsWorkable());
}

} // namespace
