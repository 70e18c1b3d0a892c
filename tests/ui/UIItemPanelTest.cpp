/*
 * Tests the item panel from the outside: the title and counts of its tabs, the way an area and an
 * entry id travel from Hub().OpenItem to the tab's view, the currency counters, and the area strip
 * of the facility tab. A recording view can take the place of a tab's own view, which turns the
 * calls it gets into a list that can be compared. The second fixture works on the real facility
 * view and its strip, where a selection may or may not be reported back to the view. Openings and
 * closings run their transition before anything is read.
 */
#include "ui/ManagementPanelTestFixture.h"

#include "game/scenes/world/WorldManager.h"
#include "game/ui/UIReactedItem.h"
#include "game/ui/item/UIAreaScrollerController.h"
#include "game/ui/item/UIItemFacilityView.h"
#include "game/ui/item/UIItemPanel.h"

#include "engine/log/Format.h"

#include <string>
#include <vector>

namespace {

using ItemCategory = UIItemPanel::Category;
using Managed::AreaCode;

// A tab's view that only notes what it was shown with.
class RecordingView : public UIItemBaseView {
public:
    struct Shown {
        AreaCode area;
        int focusID;
        bool operator==(const Shown&) const = default;
    };
    // One entry per call, oldest first, so the size tells how often the tab was shown and catches
    // a double call.
    std::vector<Shown> shown;
    using UIItemBaseView::Show;
    // The base Show() still runs, so the panel can show and hide this view like any other; the
    // call is noted after it.
    void Show(AreaCode areaCode, int focusID) override {
        UIItemBaseView::Show();
        shown.push_back({areaCode, focusID});
    }
};

class UIItemPanelTest : public ManagementPanelTest {
protected:
    static UIItemPanel& Panel() { return *Hub().item.Get(); }
    static constexpr const char* kTabs = "PlayCanvas/ItemPanel/Frame/Body/TabBand/Tabs/Tab ";

    // Category values start at 1 for Facility while the tab objects count from 0, so Facility
    // leads to "Tab 0".
    static std::string TabPath(ItemCategory category) { return kTabs + std::to_string(static_cast<int>(category) - 1); }

    // The hub takes plain ints, hence the casts. The transition is run here so that callers can
    // read the panel straight away.
    void OpenItem(ItemCategory category, AreaCode area, int focusID) {
        Hub().OpenItem(static_cast<int>(category), static_cast<int>(area), focusID, nullptr);
        RunTransition();
    }
    void CloseItem() {
        Hub().CloseItem();
        RunTransition();
    }
    static std::string Title() { return Panel().titleText.Get()->text(); }

    // Puts a recording view in place of the category's own, hidden like the others.
    static RecordingView* Record(ItemCategory category) {
        // Call this before the opening to be observed, since earlier calls went to the old view.
        // The old view is hidden first because the panel loses its reference to it and could not
        // hide it later. The new object hangs in the scene under Views, so the caller does not own
        // the returned pointer; it is null when no category matches.
        for (UIItemPanel::CategoryData& data : Panel().categories)
            if (data.category == category) {
                if (UIItemBaseView* old = data.view.Get())
                    old->Hide();
                auto* view =
                    engine::GameObject::Create("RecordingView", FindPath("PlayCanvas/ItemPanel/Frame/Body/Views"))
                        ->AddComponent<RecordingView>();
                view->Hide();
                data.view = view;
                return view;
            }
        return nullptr;
    }
};

TEST_F(UIItemPanelTest, EachTabsTitleShowsItsNameWithOwnedAndTotalCounts) {
    struct Case {
        ItemCategory category;
        const char* key;
        int owned;
        int total;
    };
    // Expected counts come from the storages and tables, not from the panel, and are read before
    // any tab is opened.
    const std::vector<Case> cases = {
        {ItemCategory::Facility, "Item/Tab/Facility", Storages().Facility().HasCount(),
         Tables().Facility().GetTotalNumUnit()},
        {ItemCategory::Product, "Item/Tab/Product", Storages().AreaProduct().HasCount(),
         static_cast<int>(Tables().AreaProduct().GetList().size())},
        {ItemCategory::Staff, "Item/Tab/Staff", Storages().Staff().HasCount(),
         static_cast<int>(Tables().Staff().GetList().size())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        OpenItem(c.category, AreaCode::None, 0);
        const std::string name = engine::Localization::GetLocalizedString("UI", c.key);
        EXPECT_EQ(Panel().LocalCategory(), name);
        EXPECT_EQ(Panel().LocalHasCount(), c.owned);
        EXPECT_EQ(Panel().LocalTotalCount(), c.total);
        // Owned and total must differ, or a panel that swapped the two numbers would still pass.
        EXPECT_GT(c.total, c.owned);
        EXPECT_EQ(Title(),
                  engine::Format(engine::Localization::GetLocalizedString("UI", "Item/Title"), name, c.owned, c.total));
        EXPECT_EQ(Panel().titleIcon.Get()->sprite(), Panel().GetCategory(c.category)->icon);
        EXPECT_FALSE(Panel().titleIcon.Get()->sprite().empty());
        CloseItem();
    }

    // A facility gained while the tab shows counts at once; a staff member hired meanwhile changes no count.
    OpenItem(ItemCategory::Facility, AreaCode::None, 0);
    // Counts are compared with the value before the gain, so the test does not depend on what the
    // fixture already owns. The second check expects before + 1 again: the staff gain must not
    // leak into the facility tab's count.
    const int before = Panel().LocalHasCount();
    Data().CollectManagedItem(Managed::Code::Facility, 300131, 1, Managed::CollectHow::None);
    EXPECT_EQ(Panel().LocalHasCount(), before + 1);
    Data().CollectManagedItem(Managed::Code::Staff, 401006, 1, Managed::CollectHow::None);
    EXPECT_EQ(Panel().LocalHasCount(), before + 1);
    CloseItem();
}

TEST_F(UIItemPanelTest, TheFirstOpeningHandsAreaAndEntryToTheTabOnceAndALaterTabSwitchShowsNeither) {
    // Both recorders go in before the first opening, so that even the first call to a view is
    // caught.
    RecordingView* facilities = Record(ItemCategory::Facility);
    RecordingView* staff = Record(ItemCategory::Staff);
    OpenItem(ItemCategory::Facility, AreaCode::FlowerWorkshop, 201);
    // Exactly one call: opening the panel and switching its toggle on must not both show the view.
    // The size is asserted first because the entry is indexed next.
    ASSERT_EQ(facilities->shown.size(), 1u);
    EXPECT_EQ(facilities->shown[0], (RecordingView::Shown{AreaCode::FlowerWorkshop, 201}));
    EXPECT_TRUE(Logged("UIItemPanel::OnToggleValueChanged: type(1), isOn(True), AnyTogglesOn(True)"));

    // A tap on the staff tab: its view with no area and no entry, and the facility view hidden.
    ASSERT_TRUE(Click(TabPath(ItemCategory::Staff)));
    ASSERT_EQ(staff->shown.size(), 1u);
    EXPECT_EQ(staff->shown[0], (RecordingView::Shown{AreaCode::None, 0}));
    EXPECT_FALSE(facilities->gameObject().activeSelf());
    EXPECT_EQ(Panel().CurrentCategory(), ItemCategory::Staff);

    // Reopened on the tab that is on: area and entry go straight to its view; on another tab, through the toggle.
    CloseItem();
    OpenItem(ItemCategory::Staff, AreaCode::Farm, 7);
    // The staff toggle is already on, so the area and entry have to reach the view without a
    // change of toggle, and still just once.
    ASSERT_EQ(staff->shown.size(), 2u);
    EXPECT_EQ(staff->shown[1], (RecordingView::Shown{AreaCode::Farm, 7}));
    CloseItem();
    OpenItem(ItemCategory::Facility, AreaCode::Plaza, 301);
    ASSERT_EQ(facilities->shown.size(), 2u);
    EXPECT_EQ(facilities->shown[1], (RecordingView::Shown{AreaCode::Plaza, 301}));
    ASSERT_TRUE(Click(TabPath(ItemCategory::Staff)));
    ASSERT_TRUE(Click(TabPath(ItemCategory::Facility)));
    // Going away and back by taps adds one call with no area and no entry. The Plaza and 301 of
    // the last opening were used up by it and must not return.
    ASSERT_EQ(facilities->shown.size(), 3u);
    EXPECT_EQ(facilities->shown[2], (RecordingView::Shown{AreaCode::None, 0}));
    CloseItem();
}

TEST_F(UIItemPanelTest, ATabWithoutAViewStillShowsItsIconNameAndCounts) {
    for (UIItemPanel::CategoryData& data : Panel().categories)
        if (data.category == ItemCategory::Product) {
            // The view is hidden before its reference is dropped, as the panel can no longer reach
            // it afterwards.
            if (UIItemBaseView* view = data.view.Get())
                view->Hide();
            data.view = nullptr;
        }
    OpenItem(ItemCategory::Product, AreaCode::FlowerShop, 0);
    EXPECT_EQ(Panel().LocalCategory(), engine::Localization::GetLocalizedString("UI", "Item/Tab/Product"));
    EXPECT_EQ(Panel().LocalHasCount(), Storages().AreaProduct().HasCount());
    EXPECT_EQ(Panel().titleIcon.Get()->sprite(), Panel().GetCategory(ItemCategory::Product)->icon);
    CloseItem();
}

TEST_F(UIItemPanelTest, TheCountersShowTheFourCurrenciesAndReactOnlyToTheirOwn) {
    OpenItem(ItemCategory::Facility, AreaCode::None, 0);
    struct Counter {
        Managed::CurrencyCode code;
        UIReactedItem* widget;
    };
    // Pairs each currency with its own widget, so a counter wired to the wrong currency shows up
    // as a wrong amount or icon.
    const std::vector<Counter> counters = {{Managed::CurrencyCode::Coin, Panel().currencyUICoin.Get()},
                                           {Managed::CurrencyCode::Gem, Panel().currencyUIGem.Get()},
                                           {Managed::CurrencyCode::Acorn, Panel().currencyUIAcorn.Get()},
                                           {Managed::CurrencyCode::Shell, Panel().currencyUIShell.Get()}};
    for (const Counter& counter : counters) {
        SCOPED_TRACE(static_cast<int>(counter.code));
        ASSERT_NE(counter.widget, nullptr);
        const auto row = Data().GetCurrencyTableUnit(counter.code);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(counter.widget->CurrentValue(), Storages().Currency().GetAmount(counter.code));
        EXPECT_EQ(counter.widget->icon.Get()->sprite(), row->icon);
        // Opening puts the amount in place at once; counting is kept for changes that happen while
        // the panel is open.
        EXPECT_FALSE(counter.widget->IsCounting());
    }
    // Coins earned: the coin counter jolts and counts; the others stay still.
    Storages().Currency().Increase(Managed::CurrencyCode::Coin, 250, Managed::CollectHow::None);
    EXPECT_TRUE(Panel().currencyUICoin.Get()->IsCounting());
    EXPECT_TRUE(Panel().currencyUICoin.Get()->IsJolting());
    EXPECT_FALSE(Panel().currencyUIGem.Get()->IsCounting());
    // The counter needs frames to run up to the new amount, so the value is compared after 90 of
    // them and not right after the gain.
    engine::Runtime::RunFrames(90);
    EXPECT_EQ(Panel().currencyUICoin.Get()->CurrentValue(),
              Storages().Currency().GetAmount(Managed::CurrencyCode::Coin));
    CloseItem();
}

class UIAreaStripTest : public ManagementPanelTest {
protected:
    // Requires the facility category to hold a UIItemFacilityView: the cast result is dereferenced
    // without a check, so no other view may stand in for it here.
    UIItemFacilityView& View() {
        return *dynamic_cast<UIItemFacilityView*>(Hub().item.Get()->GetCategory(ItemCategory::Facility)->view.Get());
    }
    UIAreaScrollerController& Strip() { return *View().uiAreaScrollController.Get(); }
    static std::string CellPath(int index) {
        return "PlayCanvas/ItemPanel/Frame/Body/Views/FacilityView/Areas/Content/Cell " + std::to_string(index) +
               "/Face";
    }
};

TEST_F(UIAreaStripTest, TheStripSelectsOneAreaAndReportsOnlyAChange) {
    Hub().OpenItem(static_cast<int>(ItemCategory::Facility), static_cast<int>(AreaCode::FlowerShop), 0, nullptr);
    RunTransition();
    const auto areas = Tables().FacilityLayout().GetAreaCodeList();
    // Indexes 0, 1 and 2 are used below as three different areas.
    ASSERT_GE(areas.size(), 3u);
    ASSERT_EQ(Strip().Data().size(), areas.size());
    EXPECT_EQ(Strip().GetCurrentAreaCode(), AreaCode::FlowerShop);
    for (std::size_t i = 0; i < areas.size(); ++i)
        EXPECT_EQ(Strip().Data()[i].tbUnit->areaCode, areas[i]) << "the facility layout table's order";

    // Another area: the list follows it. The area already selected: nothing happens.
    ASSERT_TRUE(Click(CellPath(1)));
    EXPECT_EQ(Strip().GetCurrentAreaCode(), areas[1]);
    EXPECT_EQ(View().ShownArea(), areas[1]);
    // Counts the entries that are on, because GetCurrentAreaCode() alone would not reveal an old
    // area left selected beside the new one.
    int selected = 0;
    for (const UIAreaScrollerData& entry : Strip().Data())
        selected += entry.isOn ? 1 : 0;
    EXPECT_EQ(selected, 1);
    logLines.clear();
    // Moves the view to areas[0] while the strip stays on areas[1]. If the next tap on cell 1 were
    // reported, the view would jump back to areas[1]; staying on areas[0] proves that no callback
    // came.
    View().OnUpdateArea(areas[0]);
    ASSERT_TRUE(Click(CellPath(1)));
    EXPECT_EQ(View().ShownArea(), areas[0]) << "a tap on the selected area calls nothing back";

    // Focusing an area that the strip does not list changes nothing; a listed one is selected without a callback.
    Strip().FocusArea(static_cast<AreaCode>(999));
    EXPECT_EQ(Strip().GetCurrentAreaCode(), areas[1]);
    Strip().FocusArea(areas[2]);
    EXPECT_EQ(Strip().GetCurrentAreaCode(), areas[2]);
    // The view still holds areas[0] from the direct call above, although the strip has moved to
    // areas[2]: focusing moves the selection without telling the view.
    EXPECT_EQ(View().ShownArea(), areas[0]);
    Hub().CloseItem();
    RunTransition();
}

} // namespace
