/*
 * Opens the item panel on its facility category for one area and checks which facilities a slot's
 * entry shows, in what state and at what height, while it is collapsed, expanded or part of a
 * group. Helpers turn a slot code into a row of the controller's data, scroll that row into view
 * and read the cells of its view, which the tests compare with tables and storages. Some tests
 * lengthen a slot's facility list in the loaded tables; this has to happen before the panel opens,
 * and the teardown puts the lists back.
 */
#include "ui/ManagementPanelTestFixture.h"

#include "game/ui/UIManagedItem.h"
#include "game/ui/item/UIFacilityCell.h"
#include "game/ui/item/UIFacilityLayoutScrollerCell.h"
#include "game/ui/item/UIFacilityLayoutScrollerCellTitle.h"
#include "game/ui/item/UIFacilityLayoutScrollerController.h"
#include "game/ui/item/UIItemFacilityView.h"
#include "game/ui/item/UIItemPanel.h"

#include "engine/localization/Localization.h"
#include "vantor/Conditions/Checker.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using ItemCategory = UIItemPanel::Category;
using Managed::AreaCode;
using LayoutCode = FacilityLayout::Code;

class UIFacilityListTest : public ManagementPanelTest {
protected:
    // Puts the original lists back while the fixture is still up, before the base class takes it
    // down.
    void TearDown() override {
        for (auto& [slot, facilities] : _restore)
            slot->facilities = facilities;
        ManagementPanelTest::TearDown();
    }

    static UIItemFacilityView& View() {
        return *dynamic_cast<UIItemFacilityView*>(Hub().item.Get()->GetCategory(ItemCategory::Facility)->view.Get());
    }
    static UIFacilityLayoutScrollerController& Controller() { return *View().uiFacilityLayoutScrollerController.Get(); }
    static engine::RecyclingScrollList& List() { return *Controller().scroller.Get(); }

    // The transition has to run before the controller's data and views are read. A focusID of 0 is
    // what the tests pass when they want no particular facility.
    void OpenOn(AreaCode area, int focusID = 0) {
        Hub().OpenItem(static_cast<int>(ItemCategory::Facility), static_cast<int>(area), focusID, nullptr);
        RunTransition();
    }

    // A grouped slot has no row of its own, so its code gives the index of the group's row, and
    // several codes share one index. The group flag is tested before reading, because a single row
    // keeps its slot in tbUnit and a group keeps its slots in tbUnits. Returns -1 when the area on
    // show does not have the slot.
    static int IndexOf(int slot) {
        const auto& data = Controller().Data();
        for (int i = 0; i < static_cast<int>(data.size()); ++i) {
            if (!data[i]->isLayoutGroup && static_cast<int>(data[i]->tbUnit->layoutCode) == slot)
                return i;
            if (data[i]->isLayoutGroup)
                for (const auto& unit : data[i]->tbUnits)
                    if (static_cast<int>(unit->layoutCode) == slot)
                        return i;
        }
        return -1;
    }

    // The entry view of the slot, brought into view.
    static UIFacilityLayoutScrollerCell* Entry(int slot) {
        const int index = IndexOf(slot);
        if (index < 0)
            return nullptr;
        // The row is put at the top of the view, and one frame runs before its view is asked for.
        // Rows out of sight may have no view, and an earlier pointer may serve another row by now.
        List().JumpToDataIndex(index, 0.0f, 0.0f);
        engine::Runtime::Step();
        return dynamic_cast<UIFacilityLayoutScrollerCell*>(List().GetCellViewAtDataIndex(index));
    }

    // Keeps the order in which the cells are shown, which the tests compare as well. A null entry
    // gives an empty list, just like an entry without cells.
    static std::vector<int> Shown(UIFacilityLayoutScrollerCell* entry) {
        std::vector<int> ids;
        if (entry != nullptr)
            for (UIFacilityCell* cell : entry->ShownCells())
                ids.push_back(cell->TableUnit()->id);
        return ids;
    }

    static UIFacilityCell* CellOf(UIFacilityLayoutScrollerCell* entry, int id) {
        if (entry != nullptr)
            for (UIFacilityCell* cell : entry->ShownCells())
                if (cell->TableUnit()->id == id)
                    return cell;
        return nullptr;
    }

    // Runs enough frames for the height to finish growing. Callers fetch the entry again
    // afterwards, since the list may have rebound its views meanwhile.
    static void Expand(UIFacilityLayoutScrollerCell* entry) {
        entry->OnClickExpand();
        engine::Runtime::RunFrames(45);
    }

    static void Gain(int id) { Data().CollectManagedItem(Managed::Code::Facility, id, 1, Managed::CollectHow::None); }

    // More facilities in one slot than a row holds: copies of the slot's last row under new ids.
    void AddFacilities(int slot, int count) {
        const auto row = Tables().FacilityLayout().GetUnit(FacilityLayout::GetAreaCode(static_cast<LayoutCode>(slot)),
                                                           static_cast<LayoutCode>(slot));
        ASSERT_NE(row, nullptr);
        // The list is copied before anything is appended, and the copy is what TearDown writes
        // back.
        _restore.emplace_back(row, row->facilities);
        for (int i = 0; i < count; ++i) {
            // Copies the row itself, not the pointer, so the new id does not alter the shipped
            // facility. The copies share its price and unlock conditions, get ids from 990000
            // upwards and stand after the shipped ones.
            auto copy = std::make_shared<FacilityTableUnit>(*row->facilities.back());
            copy->id = 990000 + i;
            row->facilities.push_back(copy);
        }
    }

private:
    // Each changed slot with its facility list as it was before AddFacilities. The shared pointer
    // refers to the table's own row, so assigning the list back repairs the table.
    std::vector<std::pair<std::shared_ptr<FacilityLayoutTableUnit>, std::vector<std::shared_ptr<FacilityTableUnit>>>>
        _restore;
};

// The cells of shipped slots on a fresh save (no experience, the start's stand in slot 101 and signpost in 117).
TEST_F(UIFacilityListTest, CollapsedSlotsShowTheFacilityInUseThenTheUnboughtOnesWithPriceAndLock) {
    struct Expected {
        int id;
        bool owned;
        bool inUse;
        bool price;
        bool locked;
    };
    struct Case {
        int slot;
        std::vector<Expected> cells;
    };
    // The flags read owned, in use, price, locked. In slot 116, for example, 300131 is not owned
    // and shows a price without a lock, while its two neighbours show both. Owned cells show
    // neither.
    const std::vector<Case> cases = {
        {101, {{300101, true, true, false, false}, {300102, false, false, true, true}}},
        {107, {{300113, false, false, true, true}, {300114, false, false, true, true}}},
        {116,
         {{300131, false, false, true, false}, {300132, false, false, true, true}, {300133, false, false, true, true}}},
        {117, {{300134, true, true, false, false}}},
    };
    OpenOn(AreaCode::FlowerShop);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        UIFacilityLayoutScrollerCell* entry = Entry(c.slot);
        ASSERT_NE(entry, nullptr);
        std::vector<int> ids;
        for (const Expected& e : c.cells)
            ids.push_back(e.id);
        ASSERT_EQ(Shown(entry), ids);
        for (const Expected& e : c.cells) {
            SCOPED_TRACE(e.id);
            UIFacilityCell* cell = CellOf(entry, e.id);
            const auto row = Tables().Facility().GetUnit(e.id);
            // This mark is switched through the component's enabled flag, while the others are
            // switched through their objects, so the two are read differently.
            EXPECT_EQ(cell->existMark.Get()->enabled(), e.owned);
            EXPECT_EQ(cell->settedMark.Get()->activeSelf(), e.inUse);
            EXPECT_EQ(cell->uiPrice.Get()->gameObject().activeSelf(), e.price);
            if (e.price) {
                EXPECT_EQ(cell->uiPrice.Get()->Item(), row->price);
                EXPECT_EQ(cell->uiPrice.Get()->txtAmount.Get()->text(), UIManagedItem::FormatAmount(row->price.amount));
            }
            EXPECT_EQ(cell->goLock.Get()->activeSelf(), e.locked);
            EXPECT_EQ(cell->IsLock(), e.locked);
            // Compared for unlocked cells too, so the reason must match the checker's answer in
            // either state.
            EXPECT_EQ(cell->LockdownReason(), Conditions::Checker::CheckConditions(row->unlockConditions).second);
            EXPECT_EQ(cell->txtState.Get()->gameObject().activeSelf(), e.owned);
            // In this save the owned facilities shown are also the ones in use, so there is no
            // other state text to compare here; the other cells hide it.
            if (e.inUse) {
                EXPECT_EQ(cell->txtState.Get()->text(),
                          engine::Localization::GetLocalizedString("UI", "Item/Facility/InUse"));
            }
            EXPECT_EQ(cell->icon.Get()->sprite(), row->icon);
        }
    }

    // Experience reaches the workshop's gate: the lock goes, the price stays.
    GiveExp(20);
    // The panel is closed and opened again, so this checks the lock as read at opening, not a live
    // update.
    Hub().CloseItem();
    RunTransition();
    OpenOn(AreaCode::FlowerShop);
    UIFacilityCell* cell = CellOf(Entry(107), 300113);
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->IsLock());
    EXPECT_FALSE(cell->goLock.Get()->activeSelf());
    EXPECT_TRUE(cell->uiPrice.Get()->gameObject().activeSelf());
}

TEST_F(UIFacilityListTest, OwnedFacilitiesNotInUseShowOnlyWhenExpanded) {
    Gain(300102);
    // Sets the facility in use explicitly after the gain, so the result does not depend on whether
    // collecting 300102 placed it in the slot.
    ASSERT_TRUE(Storages().Facility().SetFacility(static_cast<LayoutCode>(101), 300101));
    OpenOn(AreaCode::FlowerShop);
    UIFacilityLayoutScrollerCell* entry = Entry(101);
    ASSERT_NE(entry, nullptr);
    // 300102 is owned but not in use, so the collapsed slot leaves it out.
    EXPECT_EQ(Shown(entry), (std::vector<int>{300101}));
    EXPECT_EQ(entry->uiTitle.Get()->txtExpand.Get()->text(),
              engine::Localization::GetLocalizedString("UI", "Item/Facility/Expand"));

    // The slot emptied: the cell shown follows at once, and the next opening picks the cells again: nothing in
    // use and everything owned leaves a collapsed slot without a cell.
    ASSERT_TRUE(Storages().Facility().SetFacility(static_cast<LayoutCode>(101), 0));
    // The cell is still listed although its facility is no longer in use: emptying the slot
    // changes the text of the cells on show but does not pick them anew.
    EXPECT_EQ(CellOf(Entry(101), 300101)->txtState.Get()->text(),
              engine::Localization::GetLocalizedString("UI", "Item/Facility/Keeping"));
    Hub().CloseItem();
    RunTransition();
    OpenOn(AreaCode::FlowerShop);
    entry = Entry(101);
    EXPECT_TRUE(Shown(entry).empty());
    Expand(entry);
    entry = Entry(101);
    EXPECT_EQ(Shown(entry), (std::vector<int>{300101, 300102}));
    EXPECT_EQ(entry->uiTitle.Get()->txtExpand.Get()->text(),
              engine::Localization::GetLocalizedString("UI", "Item/Facility/Collapse"));
    EXPECT_EQ(CellOf(entry, 300102)->txtState.Get()->text(),
              engine::Localization::GetLocalizedString("UI", "Item/Facility/Keeping"));

    // The expansion lasts across area switches and reopenings.
    View().OnUpdateArea(AreaCode::FlowerWorkshop);
    View().OnUpdateArea(AreaCode::FlowerShop);
    // Two cells mean the slot is still expanded; collapsed with nothing in use it would show none.
    EXPECT_EQ(Shown(Entry(101)).size(), 2u);
}

// Slot names, the expand button and the cells' state follow a change of language made while the list is shown, for
// a single slot and for a group alike.
TEST_F(UIFacilityListTest, TheListsTextsFollowALanguageChange) {
    ASSERT_TRUE(Storages().Facility().SetFacility(static_cast<LayoutCode>(101), 300101));
    // The locale is global to the process, so it is kept here and selected again at the end for
    // the tests that follow.
    const std::string before = engine::Localization::SelectedLocale();
    struct Case {
        AreaCode area;
        int slot;
    };
    // Takes the first grouped slot of the area because the group's title shows that slot's name,
    // which the title check below relies on.
    const int firstGrouped = [] {
        for (const auto& slot : *Tables().FacilityLayout().GetList(AreaCode::Forest))
            if (slot->layoutGroup)
                return static_cast<int>(slot->layoutCode);
        return -1;
    }();
    for (const Case& c : std::vector<Case>{{AreaCode::FlowerShop, 101}, {AreaCode::Forest, firstGrouped}}) {
        OpenOn(c.area);
        UIFacilityLayoutScrollerCell* entry = Entry(c.slot);
        ASSERT_NE(entry, nullptr);
        const auto slot = Tables().FacilityLayout().GetUnit(c.area, static_cast<LayoutCode>(c.slot));
        for (const char* locale : {"ko", "zh-Hans", "id-ID", "en"}) {
            SCOPED_TRACE(std::string(locale) + ", slot " + std::to_string(c.slot));
            // Choosing the locale that is already selected may return false, so being on the
            // wanted locale counts as success too. The entry is fetched before this loop and the
            // panel stays open, so the texts have to change in place.
            ASSERT_TRUE(engine::Localization::SetSelectedLocale(locale) ||
                        engine::Localization::SelectedLocale() == locale);
            const UIFacilityLayoutScrollerCellTitle& title = *entry->uiTitle.Get();
            EXPECT_EQ(title.txtTitle.Get()->text(), slot->localName.GetLocalizedString());
            if (c.slot == 101) {
                EXPECT_EQ(title.txtExpand.Get()->text(),
                          engine::Localization::GetLocalizedString("UI", "Item/Facility/Expand"));
                EXPECT_EQ(CellOf(entry, 300101)->txtState.Get()->text(),
                          engine::Localization::GetLocalizedString("UI", "Item/Facility/InUse"));
            } else {
                EXPECT_EQ(title.txtExpand.Get()->text(), "") << "a group has no expand button";
            }
        }
        Hub().CloseItem();
        RunTransition();
    }
    engine::Localization::SetSelectedLocale(before);
}

TEST_F(UIFacilityListTest, ACollapsedSlotShowsOneRowAtMostCountingTheFacilityInUse) {
    // With five copies behind the two shipped facilities the slot has seven, more than a row of
    // four.
    AddFacilities(201, 5);
    Gain(300201);
    OpenOn(AreaCode::FlowerWorkshop);
    UIFacilityLayoutScrollerCell* entry = Entry(201);
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->NumItemsInRow(), 4);
    const std::vector<int> shown = Shown(entry);
    // The facility in use takes the first of the four places, leaving three for unbought ones:
    // 300202, 990000 and 990001. The copies 990002 to 990004 appear after expanding, which makes
    // seven.
    EXPECT_EQ(shown, (std::vector<int>{300201, 300202, 990000, 990001}));
    Expand(entry);
    EXPECT_EQ(Shown(Entry(201)).size(), 7u);
}

TEST_F(UIFacilityListTest, GroupedSlotsAreOneEntryWhereTheFirstStandsAndNeverExpand) {
    OpenOn(AreaCode::Forest);
    const auto& slots = *Tables().FacilityLayout().GetList(AreaCode::Forest);
    std::vector<int> grouped;
    int firstGrouped = -1;
    for (int i = 0; i < static_cast<int>(slots.size()); ++i)
        if (slots[i]->layoutGroup) {
            grouped.push_back(static_cast<int>(slots[i]->layoutCode));
            if (firstGrouped < 0)
                firstGrouped = i;
        }
    ASSERT_GE(grouped.size(), 5u);
    const auto& data = Controller().Data();
    // All grouped slots collapse into a single row: nine slots of which five are grouped would
    // give 9 - 5 + 1 = 5 rows.
    ASSERT_EQ(data.size(), slots.size() - grouped.size() + 1);
    // An index into the table's slots serves for the data as well, because no slot before the
    // first grouped one has been merged.
    const auto& group = *data[firstGrouped];
    ASSERT_TRUE(group.isLayoutGroup);
    ASSERT_EQ(group.tbUnits.size(), grouped.size());
    const int columns = Controller().Columns();
    ASSERT_EQ(columns, 4);
    // Rounds up, so a partly filled row counts in full: five slots over four columns give (5 + 3)
    // / 4 = 2 rows.
    const int rows = (static_cast<int>(grouped.size()) + columns - 1) / columns;
    EXPECT_FLOAT_EQ(group.collapsedSize, Controller().cellHeightAndEmpty * rows + Controller().cellTitleHeight);
    EXPECT_EQ(Controller().GetColumn(static_cast<int>(grouped.size())), rows);

    // Asks for the last grouped slot on purpose: it must lead to the same entry that stands at the
    // first one's place.
    UIFacilityLayoutScrollerCell* entry = Entry(grouped.back());
    ASSERT_NE(entry, nullptr);
    // The group shows one cell per slot, in table order; on this save that is the first facility
    // of each slot.
    std::vector<int> firsts;
    for (int code : grouped)
        firsts.push_back(
            Tables().FacilityLayout().GetUnit(AreaCode::Forest, static_cast<LayoutCode>(code))->facilities.front()->id);
    EXPECT_EQ(Shown(entry), firsts);
    EXPECT_FALSE(entry->uiTitle.Get()->btnExpand.Get()->gameObject().activeSelf()) << "a group has no expand button";

    // A focus on any grouped slot points at the group entry, centred.
    List().SetScrollPosition(0.0f);
    Controller().FocusLayout(static_cast<LayoutCode>(grouped[3]));
    engine::Runtime::Step();
    // The middle of the visible part must fall within the group's span, give or take one unit. At
    // position 300 with a view 400 high, the middle lies at 500.
    const float centre = List().ScrollPosition() + List().ViewSize() * 0.5f;
    EXPECT_GE(centre, List().GetCellStart(firstGrouped) - 1.0f);
    EXPECT_LE(centre, List().GetCellStart(firstGrouped) + List().GetCellSize(firstGrouped) + 1.0f);
}

TEST_F(UIFacilityListTest, ExpandingTheLastEntryKeepsTheListsHeightAndRestoresThePadder) {
    AddFacilities(211, 4);
    OpenOn(AreaCode::FlowerWorkshop);
    // The last row is taken from the data after opening, so the test does not assume its index or
    // its slot.
    const int last = static_cast<int>(Controller().Data().size()) - 1;
    const int slot = static_cast<int>(Controller().Data()[last]->tbUnit->layoutCode);
    UIFacilityLayoutScrollerCell* entry = Entry(slot);
    ASSERT_NE(entry, nullptr);
    // Scrolled to the very end, where a change of the content's height would move the list under
    // the player.
    List().SetScrollPosition(List().ScrollSize());
    const float padder = List().trailingPadder();
    const float collapsed = List().ContentSize();
    // What the entry has still to gain: with a full height of 500 and a collapsed one of 300,
    // growth is 200.
    const float growth = entry->TotalHeight() - Controller().Data()[last]->collapsedSize;
    ASSERT_GT(growth, 0.0f) << "the slot's facilities take a second row";

    entry->OnClickExpand();
    std::vector<float> sizes;
    for (int frame = 0; frame < 40; ++frame) {
        // The size is taken before the frame runs, so the first sample shows the height right
        // after the click. It must already be the final one: when the entry has grown 50 of 200,
        // the padder holds the other 150.
        sizes.push_back(List().ContentSize());
        engine::Runtime::Step();
    }
    for (float size : sizes)
        EXPECT_NEAR(size, collapsed + growth, 0.5f) << "the padder takes up what the entry has not grown yet";
    // Once the entry is fully grown, the padder has given back all it had added, and the height
    // rests on the entry alone.
    EXPECT_FLOAT_EQ(List().trailingPadder(), padder);
    EXPECT_NEAR(List().GetCellSize(last), entry->TotalHeight(), 0.5f);
    EXPECT_NEAR(List().ContentSize(), collapsed + growth, 0.5f);
    EXPECT_TRUE(Controller().Data()[last]->isExpanded);
}

TEST_F(UIFacilityListTest, ShowingTheShownAreaKeepsTheListWhereItWasAndNoAreaReloadsIt) {
    OpenOn(AreaCode::FlowerShop);
    List().SetScrollPosition(600.0f);
    // The area is the one already shown and no facility is focused, so the list must keep its
    // offset of 600.
    View().Show(AreaCode::FlowerShop, 0);
    EXPECT_FLOAT_EQ(List().ScrollPosition(), 600.0f);
    // A different area, even None, loads the list anew, which shows in the position going back to
    // the top.
    View().Show(AreaCode::None, 0);
    EXPECT_FLOAT_EQ(List().ScrollPosition(), 0.0f);
    Hub().CloseItem();
    RunTransition();
}

} // namespace
