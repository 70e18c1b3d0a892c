#include "ui/SaveWriter.h"
#include "ui/StorePanelFixture.h"

#include "game/ui/UIManagedItem.h"
#include "game/ui/UIReactedItem.h"
#include "game/ui/plaza/UIPlazaShopPopup.h"
#include "game/ui/store/UIStorePriceButton.h"
#include "game/ui/store/UIStoreScrollerCell.h"

#include "game/data/StorageContainer.h"
#include "game/dev/UIClicker.h"
#include "game/objects/facility/FacilityObject.h"
#include "game/objects/facility/PlazaShopObject.h"
#include "game/scenes/PlazaShopHandler.h"
#include "game/tables/TableContainer.h"
#include "game/tables/defines/FacilityLayout.h"

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/UIRaycaster.h"
#include "vantor/Input/InputController.h"

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

using UIStoreReachTest = StorePanelTest;

// The player opens the store from the main panel's store button on its packages, switches the tabs, buys the
// advert coin row after its advert and sees the coin counter rise, and leaves by the close button.
TEST_F(UIStoreReachTest, APlayerBuysAdvertCoinsInTheStoreWithTheMouse) {
    ASSERT_TRUE(Click(Path("Store")));
    ASSERT_TRUE(RunUntilReachable(std::string(kStore) + "/Frame/Close"));
    EXPECT_EQ(Store().CurrentCategory(), Store::Category::Package);
    ASSERT_TRUE(Click(std::string(kStore) + "/Frame/Body/Tabs/Tab 2"));
    EXPECT_EQ(Store().CurrentCategory(), Store::Category::Game);
    ASSERT_TRUE(Click(std::string(kStore) + "/Frame/Body/Tabs/Tab 1"));
    EXPECT_EQ(Store().CurrentCategory(), Store::Category::Currency);

    auto* cell = Shown<UIStoreScrollerCell>(101);
    ASSERT_NE(cell, nullptr);
    const std::int64_t before = Coins();
    ASSERT_TRUE(Click(PathOf(&cell->uiPrice->gameObject())));
    engine::Runtime::RunFrames(5);
    engine::Runtime::RunFor(engine::Runtime::Seconds(1.5));
    EXPECT_EQ(Coins(), before + 500);
    EXPECT_EQ(Store().currencyUICoin->txtAmount->text(), UIManagedItem::FormatAmount(before + 500));

    // The coins' notice, then the way out.
    ASSERT_TRUE(ClickWhenReady("PlayCanvas/AcquisitionNotification/Frame/Close"));
    ASSERT_TRUE(ClickWhenReady(std::string(kStore) + "/Frame/Close"));
    RunTransition();
    EXPECT_FALSE(Store().gameObject().activeSelf());
}

// The plaza shop, once opened, is used with the mouse: its tabs, a purchase through the confirmation, the refresh.
TEST_F(UIStoreReachTest, APlayerTradesAtThePlazaShopWithTheMouse) {
    Hub().OpenPlazaShopPopup(PlazaShop::Category::Buy, nullptr);
    const std::string popup = "PlayCanvas/PlazaShopPopup/Frame";
    ASSERT_TRUE(ClickWhenReady(popup + "/Body/Cells/Cell 0/Price"));
    ASSERT_TRUE(ClickWhenReady("PlayCanvas/PlazaShopConfirmPopup/Frame/Body/Trade"));
    ASSERT_TRUE(ClickWhenReady("PlayCanvas/Notification/Box/OK"));
    ASSERT_TRUE(ClickWhenReady(popup + "/Body/Tabs/Tab 1"));
    EXPECT_EQ(Hub().plazaShopPopup->CurrentCategory(), PlazaShop::Category::Sell);
    ASSERT_TRUE(ClickWhenReady(popup + "/Body/Refresh"));
    ASSERT_TRUE(ClickWhenReady("PlayCanvas/Notification/Box/OK"));
    ASSERT_TRUE(ClickWhenReady(popup + "/Close"));
    RunTransition();
    EXPECT_FALSE(Hub().plazaShopPopup->gameObject().activeSelf());
}

// A save with the plaza open and its shop stall bought, played as `petaltown --data-dir` would.
class PlazaSaveReachTest : public MainPanelTest {
protected:
    static constexpr int kShopStall = 300307;

    void SetUp() override {
        MainPanelTest::SetUp();
        SaveWriter save;
        save.records.world.openedAreas.emplace_back(Managed::AreaCode::Plaza);
        save.records.facility.facilityIDs.push_back(kShopStall);
        save.records.facility.layouts.emplace_back(FacilityLayout::Code::PL_Shop, kShopStall, engine::Vector2{}, false);
        _dataDir = std::filesystem::path(::testing::TempDir()) / ("petaltown-plaza-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_dataDir);
        ASSERT_TRUE(save.WriteTo(_dataDir));
        const engine::PrefsOpenReport report =
            engine::PlayerPrefs::Open((_dataDir / engine::PlayerPrefs::DefaultFileName).string());
        ASSERT_TRUE(report.ok) << report.error;
        StartPlay();
    }

    void TearDown() override {
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::UseMemory();
        std::filesystem::remove_all(_dataDir);
        MainPanelTest::TearDown();
    }

    // Presses and releases the mouse on the object's touch area through the input system, as a player clicks the
    // world.
    static ::testing::AssertionResult ClickInTheWorld(const FacilityObject& facility) {
        const engine::Collider2D* collider = facility.touchCollider.Get();
        const engine::Camera* camera = InputController::Instance()->CurrentCamera();
        if (collider == nullptr || camera == nullptr)
            return ::testing::AssertionFailure() << "no touch area or no camera";
        const engine::Vector2 centre = collider->WorldCenter();
        const engine::Vector3 screen = camera->WorldToScreenPoint({centre.x, centre.y, 0.0f});
        const engine::Vector2 at{screen.x, screen.y};
        if (at.x < 0.0f || at.y < 0.0f || at.x >= static_cast<float>(engine::Screen::width()) ||
            at.y >= static_cast<float>(engine::Screen::height()))
            return ::testing::AssertionFailure() << "the object is off screen";
        if (engine::GameObject* top = engine::UIRaycaster::RaycastTop(at))
            return ::testing::AssertionFailure() << "the object is covered by " << UIClicker::PathOf(top);
        engine::InputSystem::InjectMouseMove(at);
        engine::InputSystem::InjectMouseDown(at);
        engine::Runtime::Step();
        engine::InputSystem::InjectMouseUp(at);
        engine::Runtime::Step();
        return ::testing::AssertionSuccess();
    }

private:
    std::filesystem::path _dataDir;
};

// The player walks to the plaza with the move button, clicks the shop stall in the world and buys an offer there.
TEST_F(PlazaSaveReachTest, APlayerOpensThePlazaShopByClickingItsStallAndBuysAnOffer) {
    ASSERT_TRUE(Click(Path("AreaMove/Right")));
    ASSERT_TRUE(RunUntilIn(Managed::AreaCode::Plaza));
    RunTransition();
    // The first visit of the plaza opens with a dialogue, which the player reads to its end.
    ASSERT_TRUE(FinishDialogue());
    RunTransition();
    auto* stall = dynamic_cast<PlazaShopObject*>(World().GetFacility(static_cast<int>(FacilityLayout::Code::PL_Shop)));
    ASSERT_NE(stall, nullptr);
    ASSERT_TRUE(stall->IsValid()) << "the stall of the save stands";

    ASSERT_TRUE(ClickInTheWorld(*stall));
    const std::string popup = "PlayCanvas/PlazaShopPopup/Frame";
    ASSERT_TRUE(RunUntilReachable(popup + "/Close"));
    EXPECT_EQ(Hub().plazaShopPopup->CurrentCategory(), PlazaShop::Category::Buy);

    const PlazaShop::Item offer = PlazaShopHandler::Instance()->GetItemInformation(PlazaShop::Category::Buy).first[0];
    const Managed::Item price = Data().Tables()->PlazaShop().GetUnit(PlazaShop::Category::Buy, offer.id)->price;
    const std::int64_t held = Data().GetCollectedAmount(price.code, price.id);
    RunTransition();
    ASSERT_TRUE(Click(popup + "/Body/Cells/Cell 0/Price"));
    ASSERT_TRUE(RunUntilReachable("PlayCanvas/PlazaShopConfirmPopup/Frame/Body/Trade"));
    RunTransition();
    ASSERT_TRUE(Click("PlayCanvas/PlazaShopConfirmPopup/Frame/Body/Trade"));
    EXPECT_EQ(Data().GetCollectedAmount(price.code, price.id), held - offer.price);
    EXPECT_TRUE(PlazaShopHandler::Instance()->GetItemInformation(PlazaShop::Category::Buy).first[0].soldOut);
}

} // namespace
