/*
 * Drives the harvest popup as a player would: hold some products, open the popup, click by scene
 * path, then read its widgets and list data back. The popup is reached through Hub() at each use,
 * so a test can open it twice and see what carries over. ClearStack() comes between two openings,
 * and RunTransition() has to run before a closed popup is checked.
 */
#include "ui/ProducePanelTestFixture.h"

#include "game/ui/UIPriceButton.h"
#include "game/ui/harvest/UIHarvestScrollerCell.h"
#include "game/ui/harvest/UIHarvesterPopup.h"
#include "game/ui/harvest/UIHarvesterScrollerController.h"

#include "vantor/Localization/LocalizationData.h"

#include <string>
#include <vector>

namespace {

constexpr int kHarvesterHarvest = 300401;
constexpr int kWheatHarvest = 200401;
constexpr int kCornHarvest = 200402;
constexpr int kOutsider = 200405;
constexpr const char* kGridHarvest = "PlayCanvas/HarvestPopup/Frame/Body/List/Scroller/Content";

class UIHarvesterPopupTest : public ProducePanelTest {
protected:
    static UIHarvesterPopup& Popup() { return *Hub().harvestPopup.Get(); }
    // An ASSERT needs a void function, and a failure here ends this helper but not the test that
    // called it.
    void OpenPopup() {
        Hub().OpenHarvestPopup(kHarvesterHarvest, FacilityLayout::Code::None, nullptr);
        ASSERT_TRUE(Opened("PlayCanvas/HarvestPopup/Frame/Close"));
    }
    static std::string Text(const char* key) {
        return Vantor::Localization::LocalizationData(Vantor::Localization::LocalizationTable::UI, key)
            .GetLocalizedString();
    }
    // Reads the ids from the scroller's data in list order, so a test can compare the whole list
    // and catch an extra or misplaced crop.
    static std::vector<int> Offered() {
        std::vector<int> ids;
        for (const auto& entry : Popup().view->CurrentData())
            ids.push_back(entry.tbUnit->id);
        return ids;
    }
};

TEST_F(UIHarvesterPopupTest, OnlyLearnedCropsThisHarvesterGrowsAreOfferedWithTheGuideToMatch) {
    OpenPopup();
    EXPECT_TRUE(Offered().empty());
    EXPECT_EQ(Popup().guideText->text(), Text("Harvest/Guide/None"));
    ClearStack();
    // Learned with nothing held still counts; a crop of another harvester does not.
    HoldProduct(kWheatHarvest, 0);
    HoldProduct(kOutsider, 4);
    OpenPopup();
    EXPECT_EQ(Offered(), std::vector<int>{kWheatHarvest});
    EXPECT_EQ(Popup().guideText->text(), Text("Harvest/Guide/Choose"));
    EXPECT_TRUE(Popup().guideText->gameObject().activeSelf());
    EXPECT_FALSE(Popup().infoUI->activeSelf());
}

TEST_F(UIHarvesterPopupTest, TheHarvestButtonWaitsForACropChosenInThisOpening) {
    HoldProduct(kWheatHarvest, 0);
    HoldProduct(kCornHarvest, 0);
    HoldCoins(100);
    OpenPopup();
    EXPECT_FALSE(Popup().harvestButton->Interactable());
    ASSERT_TRUE(Click(std::string(kGridHarvest) + "/Row 0/Cell 0"));
    EXPECT_TRUE(Popup().harvestButton->Interactable());
    EXPECT_EQ(Popup().HarvestID(), kWheatHarvest);
    const auto wheat = Tables().AreaProduct().GetUnit(kWheatHarvest);
    EXPECT_EQ(Popup().outputText->text(), wheat->localName.GetLocalizedString() + " X 3");
    EXPECT_EQ(Popup().requiredTimeText->text(), Text("Harvest/Time") + " : 1" + Tables().LocalData().Minute());
    EXPECT_EQ(Popup().harvestButton->Item().amount, 5);
    EXPECT_FALSE(Popup().guideText->gameObject().activeSelf());
    ClearStack();
    // Opened again, the last choice is not planted by accident.
    OpenPopup();
    EXPECT_FALSE(Popup().harvestButton->Interactable());
    // Calling the handler directly goes past the disabled button, so the handler itself has to
    // refuse while no crop is chosen. The 100 coins cover the amount of 5, which rules out a lack
    // of money as the reason.
    Popup().OnClickBuy(true, Managed::Item(Managed::Code::Currency, 1, 5));
    EXPECT_EQ(Coins(), 100);
}

TEST_F(UIHarvesterPopupTest, TheGrowingTimeReadsInMinutesAndSeconds) {
    const std::string s = Tables().LocalData().Second();
    const std::string m = Tables().LocalData().Minute();
    struct Case {
        float value;
        std::string text;
    };
    // 150 is 2 * 60 + 30, so both parts appear; 120 leaves no seconds and that part is dropped,
    // while 0 still prints its zero. The cast cuts 59.9 to 59 before TimeText sees it, so it is
    // not rounded up to a minute.
    for (const Case& c : std::vector<Case>{
             {45.0f, "45" + s}, {120.0f, "2" + m}, {150.0f, "2" + m + " 30" + s}, {59.9f, "59" + s}, {0.0f, "0" + s}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(UIHarvesterPopup::TimeText(static_cast<int>(c.value)), c.text);
    }
    EXPECT_EQ(UIHarvesterPopup::NumberText(3.0f), "3");
    EXPECT_EQ(UIHarvesterPopup::NumberText(2.5f), "2.5");
}

TEST_F(UIHarvesterPopupTest, TheShopButtonOpensTheFarmsProductTabAndClosesThePopup) {
    OpenPopup();
    ASSERT_TRUE(Click("PlayCanvas/HarvestPopup/Frame/Body/Shop"));
    RunTransition();
    EXPECT_FALSE(Popup().gameObject().activeSelf());
    EXPECT_TRUE(Logged("PlayUIManager::OpenItem"));
}

} // namespace
