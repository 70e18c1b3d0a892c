#include "StoreTestFixture.h"

#include "game/scenes/NavigationHandler.h"

#include <string>
#include <vector>

namespace {

class NavigationHandlerTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        navigation = engine::GameObject::Create("NavigationHandler")->AddComponent<NavigationHandler>();
    }

    // The panels opened, by name, in order.
    std::vector<std::string> Panels() const {
        std::vector<std::string> names;
        for (const std::string& line : ui->History())
            names.push_back(line.substr(0, line.find(':')));
        return names;
    }

    NavigationHandler* navigation = nullptr;
};

TEST_F(NavigationHandlerTest, StepsRunInTheirFixedOrderAndTheStorePurchaseStartsAtOnce) {
    Navigation record;
    record.storeItemPurchaseProgress = true;
    record.storeItemPurchaseProgressParam.storeItemID = 103;
    record.openStorePanel = true;
    record.openDailyBonusPanel = true;
    record.openItemPanel = true;
    record.itemPanel.category = UIItemPanel::Category::Product;
    record.itemPanel.focusID = 42;
    record.itemPanel.facilityLayoutCode = static_cast<FacilityLayout::Code>(7);
    navigation->Play(record);

    EXPECT_EQ(Panels(), (std::vector<std::string>{"Item", "DailyBonus", "StorePanel", "AcquisitionNotification"}));
    EXPECT_NE(ui->History().front().find("42"), std::string::npos) << ui->History().front();
    EXPECT_EQ(Grants(103), 1);
}

TEST_F(NavigationHandlerTest, AMissingOrEmptyRecordDoesNothing) {
    navigation->Play(nullptr);
    navigation->Play(Navigation{});
    EXPECT_TRUE(ui->History().empty());
}

} // namespace
