#include "ui/MainPanelFixture.h"

#include "game/ui/advisitor/UIADPromotionPopup.h"

#include "game/tables/LocalizationDataTable.h"
#include "game/ui/UIPriceButton.h"

#include "engine/web/IUrlOpener.h"
#include "engine/web/UrlOpener.h"
#include "vantor/Conditions/Checker.h"
#include "vantor/UI/UIConfirmPanel.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Vantor::UI::UIConfirmPanel;

class RecordingOpener : public engine::IUrlOpener {
public:
    bool OpenUrl(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

class UIMainMenusTest : public MainPanelTest {
protected:
    void SetUp() override {
        MainPanelTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartPlay());
    }

    UIMainAreaBuyMenu& AreaBuy() { return *Panel().areaBuyMenu.Get(); }
    UIMainCallMenu& Call() { return *Panel().callMenu.Get(); }
    static LocalizationDataTable& Texts() { return Data().Tables()->LocalData(); }

    static void SetCoins(std::int64_t coins) {
        const std::int64_t held = Coins();
        if (held > coins)
            Data().ConsumeManagedItem(Managed::Code::Currency, 1, held - coins, Managed::ConsumeWhere::None);
        else if (held < coins)
            Data().CollectManagedItem(Managed::Code::Currency, 1, coins - held, Managed::CollectHow::None);
    }

    // The top box of the stack, with its text.
    static UIConfirmPanel* TopBox() {
        const auto& opened = Hub().Opened();
        return opened.empty() ? nullptr : dynamic_cast<UIConfirmPanel*>(opened.back().Get());
    }
    static std::string TopText() {
        UIConfirmPanel* box = TopBox();
        return box != nullptr && box->txtNotification.Get() != nullptr ? box->txtNotification.Get()->text()
                                                                       : std::string("<no box>");
    }

    // Calls heard from the visitor manager, by number of visitors.
    int Called() const { return _called; }
    void ListenToCalls() {
        _calls = VisitorManager::OnVisitorCall.Subscribe([this](Visitor::CallType, Managed::AreaCode area, int number) {
            if (area == Managed::AreaCode::FlowerShop)
                _called += number;
        });
    }
    void TearDown() override {
        VisitorManager::OnVisitorCall.Unsubscribe(_calls);
        MainPanelTest::TearDown();
    }

    static void SetMaxWaiting(int max) { Data().Settings()->play.maxWaitingVisitor = max; }

private:
    int _called = 0;
    engine::EventToken _calls = 0;
};

// The locked-area block over the shipped areas: what the player sees and what a tap on the price does, from the
// free flower workshop to the plaza behind 600 experience. A spend is only made with every condition met and the
// price held, and a bought area is opened and saved.
TEST_F(UIMainMenusTest, ALockedAreaIsBoughtOnlyWithItsConditionsAndItsPrice) {
    struct Case {
        const char* name;
        Managed::AreaCode area;
        std::int64_t exp;
        std::int64_t coins;
        bool bought;
        std::int64_t coinsAfter;
        std::function<std::string()> notice;
        std::function<std::string()> shortfall;
    };
    const std::vector<Case> cases = {
        {"the workshop, short of coins", Managed::AreaCode::FlowerWorkshop, 0, 100, false, 100,
         [] { return Texts().NotEnough(engine::Localization::GetLocalizedString("Model", "Currency/1/Name")); },
         [] { return Texts().Insufficient(200); }},
        {"the workshop, affordable", Managed::AreaCode::FlowerWorkshop, 0, 1000, true, 700, nullptr,
         [] { return std::string(); }},
        {"the plaza without the experience", Managed::AreaCode::Plaza, 0, 5000, false, 5000,
         [] {
             return Conditions::Checker::CheckConditions(
                        Data().Tables()->Area().GetUnit(Managed::AreaCode::Plaza)->buyableConditions)
                 .second;
         },
         [] { return std::string(); }},
        {"the plaza with 600 experience", Managed::AreaCode::Plaza, 600, 5000, true, 2000, nullptr,
         [] { return std::string(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data().IncreaseExp(c.exp - Storages().User().Exp(), Managed::CollectHow::None);
        SetCoins(c.coins);
        // Arriving in the area shows its block as it stands now.
        World().JumpToTargetArea(Managed::AreaCode::FlowerShop);
        World().JumpToTargetArea(c.area);
        // A first visit may play the area's dialogue; it is read first.
        ClearStack();
        ASSERT_TRUE(AreaBuy().IsShown());
        EXPECT_EQ(AreaBuy().txtAreaName.Get()->text(),
                  Data().Tables()->Area().GetUnit(c.area)->localName.GetLocalizedString());
        EXPECT_EQ(AreaBuy().txtInsufficient.Get()->text(), c.shortfall());
        EXPECT_EQ(AreaBuy().txtConditions.Get()->text().empty(),
                  c.exp > 0 || c.area == Managed::AreaCode::FlowerWorkshop);

        ASSERT_TRUE(Click(Path("AreaBuy/View/Buy")));
        EXPECT_EQ(Coins(), c.coinsAfter);
        EXPECT_EQ(Storages().World().IsOpenedArea(c.area), c.bought);
        EXPECT_EQ(AreaBuy().IsShown(), !c.bought);
        if (c.bought) {
            EXPECT_FALSE(Storages().World().IsDirty()) << "saved at once";
            EXPECT_FALSE(Panel().goAreaBuyBackground.Get()->activeSelf());
        } else {
            ASSERT_NE(TopBox(), nullptr);
            EXPECT_EQ(TopBox(), Hub().simpleNotification.Get());
            EXPECT_EQ(TopText(), c.notice());
            ClearStack();
        }
    }
}

// A spend the player's data refuses after the block thought the price affordable: the purchase-failed notice, and
// the area stays locked.
TEST_F(UIMainMenusTest, ARefusedSpendTellsThePurchaseFailedAndKeepsTheAreaLocked) {
    World().JumpToTargetArea(Managed::AreaCode::FlowerWorkshop);
    SetCoins(10);
    AreaBuy().OnClickBuy(true, Data().Tables()->Area().GetUnit(Managed::AreaCode::FlowerWorkshop)->price);
    EXPECT_EQ(TopBox(), Hub().notification.Get());
    EXPECT_EQ(TopText(), Texts().BuyFailed());
    EXPECT_FALSE(Storages().World().IsOpenedArea(Managed::AreaCode::FlowerWorkshop));
    EXPECT_EQ(Coins(), 10);
}

// The move buttons follow the links of the current area's layout; a missing neighbour disables its side. The
// block's way back moves to the flower shop.
TEST_F(UIMainMenusTest, TheMoveButtonsFollowTheLinksOfTheCurrentArea) {
    struct Case {
        Managed::AreaCode area;
        bool left;
        bool right;
    };
    UIMainAreaMoveMenu& move = *Panel().areaMoveMenu.Get();
    for (const Case& c :
         {Case{Managed::AreaCode::FlowerShop, true, true}, Case{Managed::AreaCode::FlowerWorkshop, false, true},
          Case{Managed::AreaCode::Farm, false, true}, Case{Managed::AreaCode::Aquarium, true, false}}) {
        SCOPED_TRACE(static_cast<int>(c.area));
        World().JumpToTargetArea(c.area);
        ClearStack();
        EXPECT_EQ(move.btnLeft.Get()->IsInteractable(), c.left);
        EXPECT_EQ(move.btnRight.Get()->IsInteractable(), c.right);
    }
    World().JumpToTargetArea(Managed::AreaCode::FlowerShop);
    ASSERT_TRUE(Click(Path("AreaMove/Right")));
    ASSERT_TRUE(RunUntilIn(Managed::AreaCode::Plaza));
    ClearStack();
    ASSERT_TRUE(Click(Path("AreaBuy/View/Back")));
    ASSERT_TRUE(RunUntilIn(Managed::AreaCode::FlowerShop));
    EXPECT_FALSE(AreaBuy().IsShown());
}

// Without a ticket every tap counts; the tenth calls one buyer and starts over, the ninth only fills the gauge.
TEST_F(UIMainMenusTest, TheTenthTapCallsOneBuyerAndStartsTheCountAgain) {
    ListenToCalls();
    for (int tap = 1; tap <= 9; ++tap)
        Call().OnClickManual();
    EXPECT_EQ(Call().ClickCount(), 9);
    EXPECT_EQ(Called(), 0);
    EXPECT_FLOAT_EQ(Call().guage.Get()->Fill(), 0.9f);
    EXPECT_EQ(Call().imgManual.Get()->sprite(), Call().sprCounted);
    Call().OnClickManual();
    EXPECT_EQ(Called(), 1);
    EXPECT_EQ(Call().ClickCount(), 0);
    EXPECT_EQ(Call().imgManual.Get()->sprite(), Call().sprNoCount);
    EXPECT_TRUE(Call().btnManual.Get()->IsInteractable());
}

// With the waiting line full the tenth tap tells so and disables the button until a visitor fits again, which is
// tested once a second; no visitor is called.
TEST_F(UIMainMenusTest, AFullLineDisablesTheManualCallUntilThereIsRoom) {
    ListenToCalls();
    SetMaxWaiting(0);
    for (int tap = 1; tap <= 10; ++tap)
        Call().OnClickManual();
    EXPECT_EQ(Called(), 0);
    EXPECT_EQ(TopBox(), Hub().notification.Get());
    EXPECT_EQ(TopText(), engine::Localization::GetLocalizedString("UI", "Main/Call/Overflow"));
    EXPECT_EQ(Call().ClickCount(), 0);
    EXPECT_FALSE(Call().btnManual.Get()->IsInteractable());
    ClearStack();
    engine::Runtime::RunFor(engine::Runtime::Seconds(2.5));
    EXPECT_FALSE(Call().btnManual.Get()->IsInteractable()) << "still no room";
    SetMaxWaiting(8);
    engine::Runtime::RunFor(engine::Runtime::Seconds(1.2));
    EXPECT_TRUE(Call().btnManual.Get()->IsInteractable()) << "checked again within a second";
    EXPECT_FALSE(Call().IsWaitingForRoom());
}

// With a promotional ticket each tap asks to use one; a yes spends one ticket and calls its visitors, the count
// never moves, and a full line spends nothing.
TEST_F(UIMainMenusTest, ATicketIsSpentOnlyWhenThePlayerSaysYesAndThereIsRoom) {
    ListenToCalls();
    constexpr int kTicket = 810201;
    Data().CollectManagedItem(Managed::Code::Consumables, kTicket, 2, Managed::CollectHow::None);
    auto held = [] { return Data().GetCollectedAmount(Managed::Code::Consumables, kTicket); };
    auto answer = [](bool yes) {
        UIConfirmPanel* box = TopBox();
        ASSERT_NE(box, nullptr);
        RunTransition();
        engine::Button* button = yes ? box->btnOK.Get() : box->btnCancel.Get();
        if (button != nullptr)
            button->onClick.Invoke();
        else
            box->Close();
        RunTransition();
    };
    Call().OnClickManual();
    EXPECT_EQ(Hub().NumberOpenPanels(), 1) << "asked first";
    EXPECT_EQ(Call().ClickCount(), 0);
    ASSERT_NO_FATAL_FAILURE(answer(true));
    EXPECT_EQ(held(), 1);
    EXPECT_EQ(Called(), 5);

    SetMaxWaiting(0);
    Call().OnClickManual();
    ASSERT_NO_FATAL_FAILURE(answer(true));
    EXPECT_EQ(held(), 1) << "no room: nothing spent";
    EXPECT_EQ(TopText(), engine::Localization::GetLocalizedString("UI", "Main/Call/Overflow"));
    EXPECT_EQ(Called(), 5);
}

// The advert button opens the advert offer only when the whole crowd fits; otherwise it tells that the line is full.
TEST_F(UIMainMenusTest, TheAdvertCallOpensTheOfferOnlyWhenTheCrowdFits) {
    const int crowd = Data().Settings()->Play().visitorCall.numAdsCall;
    SetMaxWaiting(crowd - 1);
    Call().OnClickAd();
    EXPECT_EQ(TopText(), engine::Localization::GetLocalizedString("UI", "Main/Call/Overflow"));
    ClearStack();
    SetMaxWaiting(crowd + 20);
    logLines.clear();
    Call().OnClickAd();
    EXPECT_EQ(Hub().NumberOpenPanels(), 1);
    EXPECT_EQ(Hub().Opened().back().Get(), static_cast<Vantor::UI::UIPanel*>(Hub().adPromotionPopup.Get()));
}

// Tapping the fold-out button twice quickly stops the first fold where it is and folds back from there.
TEST_F(UIMainMenusTest, ASecondTapStopsTheFoldWhereItIsAndFoldsBack) {
    UIMainDropdownMenu& menu = *Panel().dropdownMenu.Get();
    auto scale = [&menu] { return menu.trSwitch.Get()->transform().LocalScale().x; };
    EXPECT_FALSE(menu.IsSwitchOn());
    EXPECT_FLOAT_EQ(scale(), 0.0f);
    menu.OnClickDropdown();
    engine::Runtime::RunFrames(18);
    const float midway = scale();
    EXPECT_TRUE(menu.IsSwitchOn());
    EXPECT_GT(midway, 0.1f);
    EXPECT_LT(midway, 0.95f);
    menu.OnClickDropdown();
    EXPECT_FALSE(menu.IsSwitchOn());
    engine::Runtime::RunFrames(1);
    EXPECT_LE(scale(), midway + 0.05f) << "folds back from where it stood";
    RunTransition();
    EXPECT_FLOAT_EQ(scale(), 0.0f);
}

// The two links open only the addresses of the settings, through the URL opener.
TEST_F(UIMainMenusTest, TheLinksOpenTheAddressesOfTheSettings) {
    auto opener = std::make_shared<RecordingOpener>();
    engine::UrlOpener::SetOpener(opener);
    UIMainDropdownMenu& menu = *Panel().dropdownMenu.Get();
    menu.OrbelOpenUrl1();
    menu.OrbelOpenUrl2();
    const SystemSettings& system = Data().Settings()->System();
    EXPECT_EQ(opener->opened, (std::vector<std::string>{system.OrbelLinkURL1(), system.OrbelLinkURL2()}));
    Data().Settings()->system.orbelLinkURL1 = "file:///etc/passwd";
    menu.OrbelOpenUrl1();
    EXPECT_EQ(opener->opened.size(), 2u) << "a setting that is no web address is refused";
    engine::UrlOpener::SetOpener(nullptr);
}

// The mini map marks the current area and each point jumps the camera there and closes the map.
TEST_F(UIMainMenusTest, TheMiniMapMarksTheCurrentAreaAndJumps) {
    World().JumpToTargetArea(Managed::AreaCode::Farm);
    ClearStack();
    Hub().OpenMiniMapPopup({});
    RunTransition();
    EXPECT_TRUE(Reachable("PlayCanvas/MiniMapPopup/Frame/Body/Point 4"));
    ASSERT_NE(FindPath("PlayCanvas/MiniMapPopup/Frame/Body/Point 4/Current"), nullptr);
    EXPECT_TRUE(FindPath("PlayCanvas/MiniMapPopup/Frame/Body/Point 4/Current")->activeSelf());
    EXPECT_FALSE(FindPath("PlayCanvas/MiniMapPopup/Frame/Body/Point 1/Current")->activeSelf());
    ASSERT_TRUE(Click("PlayCanvas/MiniMapPopup/Frame/Body/Point 5"));
    EXPECT_EQ(World().CurrentArea(), Managed::AreaCode::Aquarium);
    RunTransition();
    EXPECT_FALSE(Hub().miniMapPopup.Get()->gameObject().activeSelf());
    EXPECT_TRUE(Logged("PlayUIManager::miniMapPopup: Closed. stackCount="));
    EXPECT_FALSE(Logged("PlayUIManager::OpenMiniMapPopup: stackCount")) << "the entry writes no open line";
}

} // namespace
