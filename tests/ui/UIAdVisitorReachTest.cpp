/*
 * Reaches the advert popups and the aquarium menu the way a player does, through the call menu, by
 * tapping visitors where they stand and by clicking menu buttons, and checks what follows. The
 * popups' own rules are left aside: here it matters that an entry opens the right panel and that
 * the advert's answer gets back to the shop or the visitor. The visitor test needs experience and
 * free places before it spawns anyone, and the menu test has to open the aquarium before it jumps
 * there.
 */
#include "ui/UIAdVisitorFixture.h"

#include "game/data/StorageContainer.h"
#include "game/objects/visitor/ADMusician.h"
#include "game/objects/visitor/ADSalesman.h"
#include "game/scenes/LoadedObjectManager.h"
#include "game/tables/DialogueTable.h"
#include "game/tables/ItemMakingTableUnit.h"
#include "game/ui/advisitor/UIAquariumMenu.h"
#include "game/ui/factory/UIFactoryPopup.h"
#include "game/ui/factory/UIFactoryScrollerController.h"
#include "game/ui/inventory/UIInventoryPanel.h"
#include "game/ui/reward/UIRewardPopup.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr const char* kAquariumMenu = "PlayCanvas/MainPanel/AquariumMenu/Menu/";

// Adds waits measured in game time, since a visitor has to walk to its spot before it can be
// tapped.
class UIAdVisitorReachTest : public UIAdVisitorTest {
protected:
    static UIAquariumMenu& AquariumMenu() {
        return *FindPath("PlayCanvas/MainPanel/AquariumMenu")->GetComponent<UIAquariumMenu>();
    }

    // Turns seconds into a limit of steps of 0.05 s: 5 seconds allow 100 steps and 60 seconds
    // allow 1200. Returns whether the predicate came true within them.
    static bool RunUntilFor(const std::function<bool()>& predicate, double seconds) {
        const std::chrono::duration<double> delta(0.05);
        return engine::Runtime::RunUntil(predicate, static_cast<int>(seconds / delta.count()), delta);
    }

    // A visitor of a special kind sent to the flower shop as the visitor manager sends one, standing at its spot.
    template <class T> static T* SpawnAtSpot(Visitor::Kind kind) {
        // Spawning does not yield the visitor at once. Up to 5 seconds go to the manager listing
        // it and up to 60 more to its becoming touchable; either wait running out gives null,
        // which callers must check.
        VisitorManager::Instance()->SpawnSpecificVisitor(kind);
        if (!RunUntilFor([kind] { return VisitorManager::Instance()->GetSpecificVisitor(kind).has_value(); }, 5.0))
            return nullptr;
        const int id = VisitorManager::Instance()->GetSpecificVisitor(kind)->instanceID;
        // The manager's record supplies only an id; the object itself comes from the loaded
        // objects, and the cast gives null if it is not a T.
        T* visitor = dynamic_cast<T*>(LoadedObjectManager::Instance()->GetVisitor(id));
        if (visitor == nullptr || !RunUntilFor([visitor] { return visitor->IsTouchableState(); }, 60.0))
            return nullptr;
        return visitor;
    }
};

// With the mouse from the call menu: the advert button opens the promotion, whose watch button plays the advert, and
// the crowd is called after it.
TEST_F(UIAdVisitorReachTest, TheCallMenusAdvertButtonOpensThePromotionAndItsAdvertCallsTheCrowd) {
    SetRoom(20);
    ASSERT_TRUE(Click(Path("CallMenu/Ad")));
    ASSERT_TRUE(RunUntilReachable("PlayCanvas/ADPromotionPopup/Frame/Body/Yes"));
    EXPECT_FALSE(Logged("PlayUIManager::OpenADPromotionPopup: stackCount=")) << "this entry writes no open line";
    RunTransition();
    ASSERT_TRUE(Click("PlayCanvas/ADPromotionPopup/Frame/Body/Yes"));
    ASSERT_TRUE(RunUntilAdvertEnds());
    EXPECT_EQ(adCalled, CrowdOfAPromotion());
    RunTransition();
    // The advert's end must leave no panel open, which the count of 0 in the closing log line
    // confirms.
    EXPECT_EQ(Hub().NumberOpenPanels(), 0);
    EXPECT_TRUE(Logged("PlayUIManager::OpenADPromotionPopup: Closed. stackCount=0"));
}

// The salesman and the musician, touched where they stand, open their popups; the advert pays and sends them on.
TEST_F(UIAdVisitorReachTest, TheSalesmanAndTheMusicianTradeTheirAdvertWhenTouched) {
    // Where the salesman comes: his offer grows with experience. The visitors it unlocks are not announced here.
    VisitorManager::Instance()->SetEnabled(false);
    // Half-measures would not do: an offer of 0 cannot be accepted, so experience must be there
    // before the salesman is tapped.
    Data().IncreaseExp(1234, Managed::CollectHow::None);
    ClearStack();
    SetRoom(20);
    auto* salesman = SpawnAtSpot<ADSalesman>(Visitor::Kind::ADSalesman);
    ASSERT_NE(salesman, nullptr);
    const std::int64_t coins = Coins();
    salesman->OnInputTap({});
    ASSERT_TRUE(RunUntilReachable("PlayCanvas/ADSalesmanPopup/Frame/Body/Yes"));
    EXPECT_TRUE(Logged("PlayUIManager::OpenADSalesmanPopup: stackCount="));
    RunTransition();
    // Read from the popup because the scale and cap are not chosen by this test; the payment is
    // then compared with what was actually offered.
    const std::int64_t offered = Hub().adSalesmanPopup.Get()->Reward().amount;
    EXPECT_GT(offered, 0);
    ASSERT_TRUE(Click("PlayCanvas/ADSalesmanPopup/Frame/Body/Yes"));
    ASSERT_TRUE(RunUntilAdvertEnds());
    EXPECT_EQ(Coins(), coins + offered);
    // Both states before the trade's end are ruled out instead of naming one expected state, so
    // the check does not depend on how far he has got.
    EXPECT_NE(salesman->CurrentState(), ADSalesman::State::RequestAD) << "on his way out";
    EXPECT_NE(salesman->CurrentState(), ADSalesman::State::Business);
    EXPECT_TRUE(Logged("PlayUIManager::OpenADSalesmanPopup: Closed. stackCount="));
    EXPECT_EQ(Top(), static_cast<Vantor::UI::UIPanel*>(Hub().rewardPopup.Get())) << "the reward is shown";
    // The reward panel must go before the musician is tapped, so that his popup opens over a clear
    // scene.
    ClearStack();

    auto* musician = SpawnAtSpot<ADMusician>(Visitor::Kind::ADMusician);
    ASSERT_NE(musician, nullptr);
    musician->OnInputTap({});
    ASSERT_TRUE(RunUntilReachable("PlayCanvas/ADMusicianPopup/Frame/Body/Yes"));
    RunTransition();
    ASSERT_TRUE(Click("PlayCanvas/ADMusicianPopup/Frame/Body/Yes"));
    ASSERT_TRUE(RunUntilAdvertEnds());
    // The whole crowd is expected, which relies on the 20 places set at the start.
    EXPECT_EQ(adCalled, Hub().adMusicianPopup.Get()->CallAmount());
    EXPECT_EQ(musician->CurrentState(), ADMusician::State::PlayMusic);
    EXPECT_TRUE(Logged("PlayUIManager::OpenADMusicianPopup: Closed. stackCount="));
}

// In the aquarium its menu stands on the main panel; each button, clicked, opens its panel and folds the menu in.
// Elsewhere the menu is not there.
TEST_F(UIAdVisitorReachTest, TheAquariumMenusButtonsOpenTheirPanelsAndFoldTheMenu) {
    EXPECT_FALSE(AquariumMenu().IsStanding()) << "not in the flower shop";
    // The area is opened in storage and the dialogue's row recorded before the jump, so both are
    // in place when the aquarium is entered.
    Storages().World().OpenArea(Managed::AreaCode::Aquarium);
    for (Dialogue::Code seen : {Dialogue::Code::OpenFactoryUI})
        if (const auto row = Data().Tables()->Dialogue().GetUnit(seen))
            Storages().Contents().AddDialogue(row->id);
    World().JumpToTargetArea(Managed::AreaCode::Aquarium);
    ASSERT_TRUE(RunUntilIn(Managed::AreaCode::Aquarium));
    ClearStack();
    EXPECT_TRUE(AquariumMenu().IsStanding());

    struct Case {
        const char* button;
        std::function<Vantor::UI::UIPanel*()> opened;
        std::function<bool()> onItsPage;
    };
    // "Display" and "LevelUp" share the not-ready popup and have no page to check. The inventory
    // must open on its fishing category, and the factory with a fishing bait recipe first.
    const std::vector<Case> cases = {
        {"Display", [] { return Hub().notReadyPopup.Get(); }, [] { return true; }},
        {"Inventory", [] { return Hub().inventory.Get(); },
         [] { return Hub().inventory.Get()->CurrentCategory() == UIInventoryPopup::Category::Fishing; }},
        {"LevelUp", [] { return Hub().notReadyPopup.Get(); }, [] { return true; }},
        {"Factory", [] { return Hub().factory.Get(); },
         [] {
             // The emptiness test comes first because front() on an empty list is undefined.
             const auto& recipes = Hub().factory.Get()->view.Get()->CurrentData();
             return !recipes.empty() && recipes.front().tbUnit->category == ItemMaking::Category::FishingBait;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Each pass unfolds the menu again, because the previous button folded it.
        ASSERT_TRUE(Click(std::string(kAquariumMenu) + "Button"));
        engine::Runtime::RunFrames(40);
        EXPECT_TRUE(AquariumMenu().IsSwitchOn());
        ASSERT_TRUE(Click(std::string(kAquariumMenu) + "Content/" + c.button));
        EXPECT_FALSE(AquariumMenu().IsSwitchOn()) << "folded after opening";
        ASSERT_FALSE(Hub().Opened().empty());
        // Looks at the first panel opened, not the top one, so a panel lying over it would not
        // hide the match.
        EXPECT_EQ(Hub().Opened().front().Get(), c.opened());
        EXPECT_TRUE(c.onItsPage());
        ClearStack();
    }

    // Going back shows that the menu leaves with the area, not just that it was absent at the
    // start.
    World().JumpToTargetArea(Managed::AreaCode::FlowerShop);
    ASSERT_TRUE(RunUntilIn(Managed::AreaCode::FlowerShop));
    EXPECT_FALSE(AquariumMenu().IsStanding());
}

} // namespace
