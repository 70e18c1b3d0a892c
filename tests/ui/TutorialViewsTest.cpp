/*
 * Drives the tutorial's dialogue steps on the real hub: a waiting step is played, the event or
 * press it waits for is raised, and the number of ended phases is read from Heard. Steps that wait
 * for a gain also set a focus in DialogueManager, which the item panel turns into a mark on a
 * cell; steps with a button lay it over a control and pass the press on. The focus lives in the
 * manager and not in the step, so tests that play focus steps clear it themselves. The last
 * fixture adds a button of its own as a target, so the lookup can be tested apart from the main
 * panel.
 */
#include "ui/DialogueOverlayFixture.h"

#include "game/data/settings/AppSettingContainer.h"
#include "game/data/storages/AreaProductStorage.h"
#include "game/data/storages/FacilityStorage.h"
#include "game/scenes/VisitorManager.h"
#include "game/ui/dialogue/DialogueViews.h"
#include "game/ui/dialogue/UIDialogueButtonView.h"
#include "game/ui/item/UIFacilityCell.h"
#include "game/ui/item/UIItemPanel.h"
#include "game/ui/product/UIAreaProductScrollerCell.h"
#include "game/ui/tutorial/UIIntroBuyFacilityView.h"
#include "game/ui/tutorial/UIIntroBuyProductView.h"
#include "game/ui/tutorial/UIIntroManualCallView.h"
#include "game/ui/tutorial/UITutorialTargets.h"

#include "engine/core/GameObject.h"
#include "engine/core/SpawnBatch.h"
#include "vantor/UI/UIGuage.h"
#include "vantor/UI/WidgetFactory.h"

#include <functional>
#include <utility>
#include <vector>

namespace {

using Dialogue::ViewType;

class TutorialViewsTest : public DialogueOverlayTest {
protected:
    // The view is looked up by its type value and then cast, so a type value paired with the wrong
    // class is reported here instead of in the test's later checks.
    template <class View> static View& ViewOf(ViewType type) {
        auto* view = dynamic_cast<View*>(Overlay().FindView(type));
        EXPECT_NE(view, nullptr);
        return *view;
    }
    // A waiting step: nothing but its event (or a skip) ends it.
    static Dialogue::Phase WaitingPhase(ViewType type) {
        return MakePhase({.view = type,
                          .backgroundClickable = false,
                          .dialogClickable = false,
                          .position = Dialogue::DialogPosition::Top,
                          .next = false});
    }
};

// The facility step points the item panel at its facility and goes on at any facility gained; only the one pointed
// at takes the pointer away.
TEST_F(TutorialViewsTest, TheFacilityStepEndsOnAnyFacilityGainedAndClearsTheFocusOnItsOwn) {
    // Read from the view instead of written down here, so the test follows the content when it
    // names another facility.
    const int focused = ViewOf<UIIntroBuyFacilityView>(ViewType::IntroBuyFacility).facilityID;
    ASSERT_NE(focused, 0) << "the content names the facility";
    ASSERT_NE(Data().Tables()->Facility().GetUnit(focused), nullptr);
    struct Case {
        int gained;
        int focusAfter;
    };
    // The first case gains some other facility and keeps the focus, the second gains the focused
    // one and drops it to 0. This needs the content to name a facility other than 300101, or the
    // two cases would expect opposite results from the same gain.
    for (const Case& c : {Case{300101, focused}, Case{focused, 0}}) {
        SCOPED_TRACE(c.gained);
        std::vector<int> reported;
        // Subscribed before the step is played, because the focus is reported while the step is
        // being shown; subscribed later, the first entry would be missing.
        const auto token = DialogueManager::OnFocusFacility.Subscribe([&reported](int id) { reported.push_back(id); });
        Heard heard;
        Play(WaitingPhase(ViewType::IntroBuyFacility), heard);
        EXPECT_EQ(DialogueManager::Instance()->FocusedFacilityID(), focused);
        // The event is raised directly, so the step hears of a gain without a purchase having to
        // be possible or paid for.
        FacilityStorage::OnCollectFacility.Invoke(c.gained, Managed::CollectHow::BuyFacility);
        EXPECT_EQ(heard.endPhases, 1);
        EXPECT_EQ(DialogueManager::Instance()->FocusedFacilityID(), c.focusAfter);
        EXPECT_EQ(reported.front(), focused);
        // Once another phase replaced the step, gains no longer reach it.
        Show(MakePhase({}), heard);
        // The same gain again, now with an ordinary phase on show: the count stays at 1 only if
        // the replaced step has stopped listening.
        FacilityStorage::OnCollectFacility.Invoke(c.gained, Managed::CollectHow::BuyFacility);
        EXPECT_EQ(heard.endPhases, 1);
        // The handler writes to this round's vector, so it must go before the round ends. The
        // focus is then cleared by hand, since the first case leaves it set and the second should
        // start from none.
        DialogueManager::OnFocusFacility.Unsubscribe(token);
        Hub().CloseDialogue();
        DialogueManager::Instance()->FocusFacility(0);
    }
}

TEST_F(TutorialViewsTest, TheProductStepEndsOnAnyProductGainedAndClearsTheFocusOnItsOwn) {
    const int focused = ViewOf<UIIntroBuyProductView>(ViewType::IntroBuyProduct).areaProductID;
    ASSERT_NE(Data().Tables()->AreaProduct().GetUnit(focused), nullptr) << "the content names a product";
    struct Case {
        int gained;
        int focusAfter;
    };
    // As with facilities, the content must name a product other than 200101, so that the first
    // gain leaves the focus and the second, of the product itself, clears it to 0.
    for (const Case& c : {Case{200101, focused}, Case{focused, 0}}) {
        SCOPED_TRACE(c.gained);
        Heard heard;
        Play(WaitingPhase(ViewType::IntroBuyProduct), heard);
        EXPECT_EQ(DialogueManager::Instance()->FocusedAreaProductID(), focused);
        // This event carries the id alone, while the facility's also says how it was gained.
        AreaProductStorage::OnCollect.Invoke(c.gained);
        EXPECT_EQ(heard.endPhases, 1);
        EXPECT_EQ(DialogueManager::Instance()->FocusedAreaProductID(), c.focusAfter);
        Hub().CloseDialogue();
        DialogueManager::Instance()->FocusAreaProduct(0);
    }
}

// While a focus step waits, the item panel opened on its tab marks the cell of the step's facility or product and no
// other; a gain of something else advances the step, the product step closing the item panel, the facility step not.
TEST_F(TutorialViewsTest, TheFocusStepsMarkTheirCellInTheItemPanelAndOnlyTheProductStepClosesIt) {
    struct Case {
        const char* name;
        ViewType view;
        UIItemPanel::Category tab;
        int focused;
        // The id of each shown cell of the tab, with whether it shows its focus mark.
        std::function<std::vector<std::pair<int, bool>>()> cells;
        std::function<void()> gainAnother;
        bool itemPanelStaysOpen;
    };
    // A cell without a focus object counts as unmarked, and a mark that is on inside a hidden
    // parent does too, since the player would not see it.
    auto shown = [](engine::GameObject* focus) { return focus != nullptr && focus->activeInHierarchy(); };
    engine::GameObject* itemPanel = &Hub().item.Get()->gameObject();
    const std::vector<Case> cases = {
        {"facility", ViewType::IntroBuyFacility, UIItemPanel::Category::Facility,
         ViewOf<UIIntroBuyFacilityView>(ViewType::IntroBuyFacility).facilityID,
         [&] {
             // The lists are built when the case calls this, after the panel has opened, and not
             // when the table is made. Cells that hold no row are left out, as they have no id to
             // compare.
             std::vector<std::pair<int, bool>> cells;
             for (UIFacilityCell* cell : itemPanel->GetComponentsInChildren<UIFacilityCell>())
                 if (cell->TableUnit() != nullptr)
                     cells.emplace_back(cell->TableUnit()->id, shown(cell->goFocus.Get()));
             return cells;
         },
         [] { FacilityStorage::OnCollectFacility.Invoke(300101, Managed::CollectHow::BuyFacility); }, true},
        {"product", ViewType::IntroBuyProduct, UIItemPanel::Category::Product,
         ViewOf<UIIntroBuyProductView>(ViewType::IntroBuyProduct).areaProductID,
         [&] {
             std::vector<std::pair<int, bool>> cells;
             for (UIAreaProductScrollerCell* cell : itemPanel->GetComponentsInChildren<UIAreaProductScrollerCell>())
                 if (cell->Data() && cell->Data()->tbUnit)
                     cells.emplace_back(cell->Data()->tbUnit->id, shown(cell->goFocus.Get()));
             return cells;
         },
         [] { AreaProductStorage::OnCollect.Invoke(200101); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Heard heard;
        // The step is played before the panel opens, so the focus is already set when the cells
        // are filled; this is the order the marks are tested in.
        Play(WaitingPhase(c.view), heard);
        Hub().OpenItem(static_cast<int>(c.tab), static_cast<int>(Managed::AreaCode::FlowerShop), 0, nullptr);
        RunTransition();
        // Both cases must start from an open panel, or the product step's closing of it would
        // prove nothing.
        ASSERT_TRUE(Hub().item.Get()->isActiveAndEnabled());
        const auto cells = c.cells();
        ASSERT_FALSE(cells.empty());
        // Counting is needed besides the comparison in the loop: if the focused cell were not
        // listed at all, every cell would be rightly unmarked and the loop would pass. With three
        // cells of which the second is the step's, the sum is 0 + 1 + 0 = 1.
        int marked = 0;
        for (const auto& [id, focus] : cells) {
            EXPECT_EQ(focus, id == c.focused) << id;
            marked += focus ? 1 : 0;
        }
        EXPECT_EQ(marked, 1) << "the step's own cell is among those shown and marked";

        // The gain is of something other than the focused id, so the step advances while its focus
        // stays set.
        c.gainAnother();
        RunTransition();
        EXPECT_EQ(heard.endPhases, 1);
        EXPECT_EQ(Hub().item.Get()->isActiveAndEnabled(), c.itemPanelStaysOpen);
        // The facility case leaves the item panel open and both cases leave a focus behind, so
        // everything is closed and both focuses are cleared before the next case opens its own
        // tab.
        Hub().CloseDialogue();
        Hub().CloseAll();
        RunTransition();
        DialogueManager::Instance()->FocusFacility(0);
        DialogueManager::Instance()->FocusAreaProduct(0);
    }
}

TEST_F(TutorialViewsTest, AStepOfTwoLinesShowsTheSecondOnTheGainAndEndsOnTheNext) {
    Heard heard;
    const Dialogue::Phase phase = MakePhase({.view = ViewType::IntroBuyFacility,
                                             .lines = 2,
                                             .backgroundClickable = false,
                                             .dialogClickable = false,
                                             .next = false});
    Play(phase, heard);
    FacilityStorage::OnCollectFacility.Invoke(300101, Managed::CollectHow::BuyFacility);
    EXPECT_EQ(ShownText(), Line(2));
    EXPECT_EQ(heard.endPhases, 0);
    FacilityStorage::OnCollectFacility.Invoke(300101, Managed::CollectHow::BuyFacility);
    EXPECT_EQ(heard.endPhases, 1);
    DialogueManager::Instance()->FocusFacility(0);
}

// The call step with three presses to a call: the first two fill the gauge, the third calls a visitor to the flower
// shop, or says the shop is full, and in both cases ends the phase.
TEST_F(TutorialViewsTest, TheCallStepCallsOnTheLastPressOrSaysTheShopIsFullAndEndsEitherWay) {
    // Written through the settings object that the game itself reads, so the three presses do not
    // depend on the shipped value.
    PlaySettings& settings = Data().Settings()->play;
    settings.visitorCall.manualClickCount = 3;
    const std::string button = "PlayCanvas/DialogueOverlay/Views/IntroManualCall/Button";
    auto& view = ViewOf<UIIntroManualCallView>(ViewType::IntroManualCall);
    for (bool full : {false, true}) {
        SCOPED_TRACE(full ? "full" : "room");
        // A limit of 0 makes the shop full even with nobody waiting, so no visitors have to be
        // brought in first; 20 leaves room.
        settings.maxWaitingVisitor = full ? 0 : 20;
        int calls = 0;
        // The arguments are checked inside the handler, which runs only when a call is made; the
        // count checked after the last press proves that it ran once with room and not at all when
        // full.
        const auto token = VisitorManager::OnVisitorCall.Subscribe(
            [&calls](Visitor::CallType type, Managed::AreaCode area, int number) {
                EXPECT_EQ(type, Visitor::CallType::Manual);
                EXPECT_EQ(area, Managed::AreaCode::FlowerShop);
                EXPECT_EQ(number, Data().Settings()->Play().visitorCall.numManualCall);
                ++calls;
            });
        Heard heard;
        Play(WaitingPhase(ViewType::IntroManualCall), heard);
        // Checked before any press, because a button covered by something else would let the
        // clicks go elsewhere.
        ASSERT_TRUE(Reachable(button)) << "the step's button lies over the main panel's call button";
        // Press 1 fills the gauge to 1/3, about 0.33, and press 2 to 2/3, about 0.67; neither may
        // end the phase.
        for (int press = 1; press <= 2; ++press) {
            ASSERT_TRUE(Click(button));
            EXPECT_EQ(view.clickCount, press);
            EXPECT_NEAR(view.guage.Get()->Fill(), press / 3.0f, 0.01f);
            EXPECT_EQ(heard.endPhases, 0);
        }
        ASSERT_TRUE(Click(button));
        // The last press sets the count back to 0 whether or not a visitor was called, so the step
        // played again needs three presses once more.
        EXPECT_EQ(view.clickCount, 0);
        EXPECT_EQ(heard.endPhases, 1);
        EXPECT_EQ(calls, full ? 0 : 1);
        // The notice must show in the full round and must stay away in the other, where the
        // visitor's call is the answer to the press.
        EXPECT_EQ(Hub().notification.Get()->isActiveAndEnabled(), full);
        if (full) {
            EXPECT_EQ(Hub().notification.Get()->txtNotification.Get()->text(),
                      engine::Localization::GetLocalizedString("UI", "Dialogue/Call/Full"));
        }
        // The handler holds a reference to this round's counter and must be gone before the
        // counter is. Closing everything then takes away the notice, which would otherwise still
        // be up in a later round.
        VisitorManager::OnVisitorCall.Unsubscribe(token);
        RunTransition();
        Hub().CloseAll();
        RunTransition();
    }
}

// Every step of the shipped content that lays a button over a control finds that control among the main panel's
// own buttons on the real hub, so the highlight frames what the step teaches and a touch there presses it. The
// steps are played in the content's order, as the intro plays them.
TEST_F(TutorialViewsTest, EveryShippedButtonStepFindsItsControlOnTheMainPanel) {
    engine::GameObject* mainPanel = FindPath("PlayCanvas/MainPanel");
    ASSERT_NE(mainPanel, nullptr);
    int steps = 0;
    for (const DialogueViews::View& entry : DialogueViews::Shipped().uiViews) {
        // Only these two kinds lay a button over a control; the other views have no target to look
        // for.
        if (entry.kind != "Button" && entry.kind != "ManualCall")
            continue;
        SCOPED_TRACE(entry.name + " -> " + entry.target);
        ++steps;
        auto& view = ViewOf<UIDialogueButtonView>(entry.type);
        Heard heard;
        Play(WaitingPhase(entry.type), heard);
        engine::Button* control = view.Target();
        // One missing control is recorded and its dialogue closed, but the loop goes on, so a
        // single run names every step whose target is not found.
        if (control == nullptr) {
            ADD_FAILURE() << "no control answers the step's target";
            Hub().CloseDialogue();
            continue;
        }
        // Guards against a target name that happens to match a control outside the main panel.
        EXPECT_TRUE(Within(&control->gameObject(), mainPanel));
        const std::string highlight = "PlayCanvas/DialogueOverlay/Views/" + entry.name + "/Button";
        EXPECT_TRUE(Reachable(highlight));
        // Opposite corners give left, bottom, right and top, the order in which the highlight's
        // box is compared. A control from (100, 200) to (280, 360) needs a highlight at 100, 200,
        // 280, 360, each within 1.
        const auto corners = control->gameObject().GetComponent<engine::RectTransform>()->GetScreenCorners();
        const std::vector<float> over = ScreenBox(highlight);
        const std::vector<float> under = {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(over[i], under[i], 1.0f);
        // Call steps are only located, not pressed, since they count presses and one need not end
        // them.
        if (entry.kind == "Button") {
            // Pressed through the highlight, as the intro goes: the item menu unfolds, so the product button the
            // next step points at is shown.
            int presses = 0;
            // Counted on the control itself, so the test sees that the press reached it and not
            // merely that the step ended.
            const auto token = control->onClick.Subscribe([&presses] { ++presses; });
            EXPECT_TRUE(Click(highlight));
            control->onClick.Unsubscribe(token);
            EXPECT_EQ(presses, 1);
            EXPECT_EQ(heard.endPhases, 1);
            RunTransition();
        }
        Hub().CloseDialogue();
    }
    // Without a lower bound the test would pass if the content listed no such step at all.
    EXPECT_GE(steps, 3);
}

// A stand-in for a menu button of the main panel: the step lays its button over it, and a touch there presses the
// menu button and goes on.
class TutorialHighlightTest : public TutorialViewsTest {
protected:
    void SetUp() override {
        TutorialViewsTest::SetUp();
        {
            // The batch covers the creation only and ends with these braces, before the handler is
            // attached.
            engine::SpawnBatch batch;
            // Drawn under the play canvas, so the overlay lies over it as over the main panel.
            engine::GameObject* canvas =
                Vantor::UI::WidgetFactory::CreateScreenCanvas("StandInCanvas", PlayUIBuilder::CanvasSortingOrder - 1);
            menu = Vantor::UI::WidgetFactory::CreateButton("StandInMenu", canvas, {180.0f, 160.0f}, {-300.0f, -820.0f},
                                                           engine::Color::White(), 40);
        }
        menu->onClick.Subscribe([this] { ++menuClicks; });
    }
    // The registry is static and holds the button's pointer, so the entry is taken out while the
    // button still exists, before the base class tears the scene down.
    void TearDown() override {
        UITutorialTargets::Unregister("Main/ItemMenu", menu);
        TutorialViewsTest::TearDown();
    }

    engine::Button* menu = nullptr;
    int menuClicks = 0;
};

TEST_F(TutorialHighlightTest, TheStepsButtonLiesOverItsTargetAndPressesIt) {
    const std::string highlight = "PlayCanvas/DialogueOverlay/Views/IntroClickItemMenu/Button";
    auto& view = ViewOf<UIDialogueButtonView>(ViewType::IntroClickItemMenu);
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    // The order matters: the second case undoes the first one's registration, so that the path is
    // the only way left to find the button. The first case leaves the view's target as authored,
    // which shows that the content uses the registered name.
    const std::vector<Case> cases = {
        {"registered by the menu", [this] { UITutorialTargets::Register("Main/ItemMenu", menu); }},
        {"found by its path",
         [this, &view] {
             UITutorialTargets::Unregister("Main/ItemMenu", menu);
             view.target = "StandInCanvas/StandInMenu";
         }},
    };
    // Kept before the loop, since the second case overwrites the target, and put back after it.
    const std::string authored = view.target;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        // Set to 0 for each case, so that a press counted in the first cannot stand in for one
        // missing in the second.
        menuClicks = 0;
        Heard heard;
        Play(WaitingPhase(ViewType::IntroClickItemMenu), heard);
        // The target is the very button made in SetUp, not the main panel's own item menu.
        EXPECT_EQ(view.Target(), menu);
        ASSERT_TRUE(Reachable(highlight));
        // As the menu cannot be touched directly, the click counted below can only have come
        // through the step's button.
        EXPECT_FALSE(Reachable("StandInCanvas/StandInMenu")) << "the overlay covers the menu itself";
        const std::vector<float> over = ScreenBox(highlight);
        const std::vector<float> under = ScreenBox("StandInCanvas/StandInMenu");
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(over[i], under[i], 1.0f);
        ASSERT_TRUE(Click(highlight));
        EXPECT_EQ(menuClicks, 1);
        EXPECT_EQ(heard.endPhases, 1);
        Hub().CloseDialogue();
    }
    view.target = authored;
}

TEST_F(TutorialHighlightTest, WithoutItsTargetTheStepHidesItsButtonAndGoesOnByNext) {
    // The button is registered but switched off, so the name is known and yet there is nothing to
    // press; the step must treat this like having no target.
    menu->gameObject().SetActive(false);
    UITutorialTargets::Register("Main/ItemMenu", menu);
    Heard heard;
    // Unlike the waiting steps, this phase keeps its next button, which is the way on when there
    // is no control to press. The background is shut off, so the end of the phase comes from that
    // button.
    Play(MakePhase({.view = ViewType::IntroClickItemMenu, .backgroundClickable = false}), heard);
    EXPECT_FALSE(Reachable("PlayCanvas/DialogueOverlay/Views/IntroClickItemMenu/Button"));
    ASSERT_TRUE(Click(kNext));
    EXPECT_EQ(heard.endPhases, 1);
    // Going on by the next button must not press the hidden menu.
    EXPECT_EQ(menuClicks, 0);
}

} // namespace
