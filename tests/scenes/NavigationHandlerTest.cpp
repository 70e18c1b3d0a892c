/*
 * Plays navigation records and checks what each one causes: panels opened, a purchase granted, the
 * camera moved or a button focused. The fixture puts a navigation handler, a recording camera and
 * a world manager into the scene, and the tests look up no results from Play itself. They read the
 * UI history, the camera's lists and the current area straight after the call, so the steps tested
 * here must finish within Play.
 */
#include "StoreTestFixture.h"

#include "game/scenes/NavigationHandler.h"
#include "game/scenes/world/IAreaCamera.h"
#include "game/scenes/world/WorldManager.h"

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace {

// The play camera as the world moves it: it records the areas it was asked to jump and move to.
class RecordingCamera : public engine::Component, public IAreaCamera {
public:
    // Moves and jumps are kept in separate lists so that a test can tell an animated move from an
    // instant placement.
    void MoveToArea(Managed::AreaCode areaCode) override { moves.push_back(areaCode); }
    void JumpToArea(Managed::AreaCode areaCode) override { jumps.push_back(areaCode); }

    std::vector<Managed::AreaCode> moves;
    std::vector<Managed::AreaCode> jumps;
};

class NavigationHandlerTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        navigation = engine::GameObject::Create("NavigationHandler")->AddComponent<NavigationHandler>();
        camera = engine::GameObject::Create("Camera")->AddComponent<RecordingCamera>();
        world = engine::GameObject::Create("World")->AddComponent<WorldManager>();
    }

    // The panels opened, by name, in order.
    std::vector<std::string> Panels() const {
        std::vector<std::string> names;
        // A history line has the form "Item: 2, 2, 42", and cutting at the colon leaves "Item". A
        // line without a colon is kept whole, because substr then runs to the end.
        for (const std::string& line : ui->History())
            names.push_back(line.substr(0, line.find(':')));
        return names;
    }

    NavigationHandler* navigation = nullptr;
    RecordingCamera* camera = nullptr;
    WorldManager* world = nullptr;
};

// The record's fields are filled in an order that differs from the expected one: the purchase is
// set first, yet its notification comes last, so the order must come from the handler.
TEST_F(NavigationHandlerTest, StepsRunInTheirFixedOrderAndTheStorePurchaseStartsAtOnce) {
    Navigation record;
    record.storeItemPurchaseProgress = true;
    record.storeItemPurchaseProgressParam.storeItemID = 103;
    record.openStorePanel = true;
    record.openDailyBonusPanel = true;
    record.openItemPanel = true;
    record.itemPanel.category = UIItemPanelTypes::Category::Product;
    record.itemPanel.focusID = 42;
    record.itemPanel.facilityLayoutCode = static_cast<FacilityLayout::Code>(7);
    navigation->Play(record);

    EXPECT_EQ(Panels(), (std::vector<std::string>{"Item", "DailyBonus", "StorePanel", "AcquisitionNotification"}));
    // The layout code is set to 7 as well, but a Product panel has to carry the focus id, 42.
    EXPECT_NE(ui->History().front().find("42"), std::string::npos) << ui->History().front();
    // Checked with no frames run in between, which shows that the purchase was granted during
    // Play.
    EXPECT_EQ(Grants(103), 1);
}

TEST_F(NavigationHandlerTest, AMissingOrEmptyRecordDoesNothing) {
    navigation->Play(nullptr);
    // A default record has no step switched on and no target area, so it must leave the history as
    // empty as a null one does.
    navigation->Play(Navigation{});
    EXPECT_TRUE(ui->History().empty());
}

TEST_F(NavigationHandlerTest, AJumpToAnAreaPlacesTheCameraAndMakesItCurrentWithoutOpeningAnything) {
    std::vector<Managed::AreaCode> raised;
    // Subscribed before Play, since the area change is raised during the call and would otherwise
    // be missed.
    engine::Subscription sub(WorldManager::OnUpdateArea, [&](Managed::AreaCode code) { raised.push_back(code); });
    Navigation record;
    record.jumpToTargetArea = Managed::AreaCode::Farm;
    navigation->Play(record);

    EXPECT_EQ(camera->jumps, std::vector<Managed::AreaCode>{Managed::AreaCode::Farm});
    EXPECT_TRUE(camera->moves.empty()) << "a jump, not an animated move";
    EXPECT_EQ(world->CurrentArea(), Managed::AreaCode::Farm);
    EXPECT_EQ(raised, std::vector<Managed::AreaCode>{Managed::AreaCode::Farm});
    EXPECT_TRUE(ui->History().empty());

    // No target area: no jump.
    navigation->Play(Navigation{});
    // Still the one jump from the first record; a default record must not send the camera to some
    // default area.
    EXPECT_EQ(camera->jumps.size(), 1u);
}

TEST_F(NavigationHandlerTest, TheItemPanelGetsTheLayoutCodeForFacilitiesAndTheFocusIdOtherwise) {
    struct Case {
        UIItemPanelTypes::Category category;
        std::string opened;
    };
    // The first number follows the category and the last is the value under test: 201 for the
    // facility layout code, 42 for the focus id. The middle one stays 2 because every case uses
    // the same area.
    const Case cases[] = {{UIItemPanelTypes::Category::Facility, "Item: 1, 2, 201"},
                          {UIItemPanelTypes::Category::Product, "Item: 2, 2, 42"},
                          {UIItemPanelTypes::Category::Staff, "Item: 3, 2, 42"}};
    for (const Case& c : cases) {
        Navigation record;
        record.openItemPanel = true;
        record.itemPanel.category = c.category;
        record.itemPanel.areaCode = Managed::AreaCode::FlowerWorkshop;
        record.itemPanel.facilityLayoutCode = FacilityLayout::Code::FW_Workbench;
        record.itemPanel.focusID = 42;
        const std::size_t before = ui->History().size();
        navigation->Play(record);
        ASSERT_EQ(ui->History().size(), before + 1);
        EXPECT_EQ(ui->History().back(), c.opened);
        // Closing the panel lets each case start without an open Item panel, so the next Play adds
        // a fresh history line.
        ASSERT_TRUE(ui->Close("Item"));
    }
}

TEST_F(NavigationHandlerTest, TheCallButtonFocusPointsAtTheManualButtonThenTheAdvertButton) {
    struct Case {
        bool manual;
        bool advert;
        std::vector<std::string> focused;
    };
    const Case cases[] = {{true, false, {"FocusCallMenu: manual"}},
                          {false, true, {"FocusCallMenu: advert"}},
                          {true, true, {"FocusCallMenu: manual", "FocusCallMenu: advert"}}};
    for (const Case& c : cases) {
        const std::size_t before = ui->History().size();
        Navigation record;
        record.focusManualCallButton = c.manual;
        record.focusAdCallButton = c.advert;
        navigation->Play(record);
        // The history keeps growing across cases, so only the lines added since before are
        // compared. With both flags set that slice holds two lines, manual first.
        const std::vector<std::string> focused(ui->History().begin() + static_cast<std::ptrdiff_t>(before),
                                               ui->History().end());
        EXPECT_EQ(focused, c.focused) << c.manual << c.advert;
    }
}

} // namespace
