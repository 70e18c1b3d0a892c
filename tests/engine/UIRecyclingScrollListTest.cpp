/*
 * Drives a scrolling list that keeps cell objects only for the entries in or near its view and
 * reuses them as it scrolls. A delegate supplies the count, the sizes and the cells; the tests
 * change its data, reload the list, move it by call, jump or drag, and compare the data indices of
 * the active cells with an expected range. The view is 1000 units long and entries are 100 units
 * unless a test changes them, so ten fit exactly. New delegate data is followed by a reload before
 * it is checked.
 */
#include "engine/EngineTestFixture.h"

#include "engine/camera/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/IRecyclingScrollListDelegate.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingCellView.h"
#include "engine/ui/RecyclingScrollList.h"

#include <set>
#include <vector>

using namespace engine;

namespace {

// A list of `count` entries of `size` units each, one cell template.
class ListData : public IRecyclingScrollListDelegate {
public:
    int count = 100;
    float size = 100.0f;
    // Records each data index the list requests, in order, so a test can count the requests a
    // reload makes.
    std::vector<int> asked;

    int GetNumberOfCells(RecyclingScrollList&) override { return count; }
    float GetCellViewSize(RecyclingScrollList&, int) override { return size; }
    RecyclingCellView* GetCellView(RecyclingScrollList& list, int dataIndex, int) override {
        asked.push_back(dataIndex);
        // The list hands back a pooled cell for this identifier if it has one and otherwise runs
        // the function to build one. Creation therefore stays inside the function, and whatever
        // depends on the entry is set after the call, since a reused cell still carries the name
        // of its former entry.
        RecyclingCellView* cell = list.GetCellView("Row", [](GameObject& parent) {
            GameObject* go = GameObject::Create("Row", &parent);
            go->AddComponent<RectTransform>();
            go->AddComponent<Image>();
            return go->AddComponent<RecyclingCellView>();
        });
        cell->gameObject().SetName("Cell " + std::to_string(dataIndex));
        return cell;
    }
};

class UIRecyclingScrollListTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(1080, 2160);
        EventSystem::Install();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        // No scaler is added, and the checks below take one unit as one pixel: the centred
        // 1000x1000 list spans 580 to 1580 up the screen.
        canvas->AddComponent<Canvas>();
        GameObject* go = GameObject::Create("List", canvas);
        go->AddComponent<RectTransform>()->SetSizeDelta({1000, 1000});
        go->AddComponent<Image>();
        list = go->AddComponent<RecyclingScrollList>();
        // The list gets the address of the fixture's data, so a test can edit that object
        // directly.
        list->SetDelegate(&data);
    }

    // Collects the data indices of the active cells and checks on the way that each cell's object
    // is switched on. The order of the cells does not matter to the comparison.
    static std::set<int> Shown(const RecyclingScrollList& l) {
        std::set<int> out;
        for (RecyclingCellView* c : l.ActiveCellViews()) {
            EXPECT_TRUE(c->gameObject().activeSelf());
            out.insert(c->dataIndex());
        }
        return out;
    }

    // Both ends are included; a last index below the first gives an empty set.
    static std::set<int> Range(int first, int last) {
        std::set<int> out;
        for (int i = first; i <= last; ++i)
            out.insert(i);
        return out;
    }

    // One runtime step and then one event pass. The drag test calls it after each injected pointer
    // event, so that events are handled one by one.
    static void Frame() {
        Runtime::Step();
        EventSystem::Process();
    }

    ListData data;
    RecyclingScrollList* list = nullptr;
};

TEST_F(UIRecyclingScrollListTest, OnlyCellsInViewLiveAndScrolledOutCellsAreReused) {
    list->ReloadData();
    EXPECT_EQ(Shown(*list), Range(0, 9));
    EXPECT_EQ(list->CreatedCellCount(), 10);
    // The content is 100 * 100 = 10000 units long and the view covers 1000 of them, which leaves
    // 9000 to scroll.
    EXPECT_NEAR(list->ScrollSize(), 9000.0f, 0.01f);

    std::set<RecyclingCellView*> firstCells;
    for (RecyclingCellView* c : list->ActiveCellViews())
        firstCells.insert(c);
    // The view now covers 550 to 1550, which cuts through cells 5 and 15, and both count as shown.
    list->SetScrollPosition(550.0f);
    EXPECT_EQ(Shown(*list), Range(5, 15));
    // Eleven cells are shown now: one had to be made, the rest came back from the pool.
    EXPECT_EQ(list->CreatedCellCount(), 11);
    int reused = 0;
    for (RecyclingCellView* c : list->ActiveCellViews())
        reused += firstCells.count(c) ? 1 : 0;
    EXPECT_EQ(reused, 10);
    EXPECT_EQ(list->StartDataIndex(), 5);
    EXPECT_EQ(list->EndDataIndex(), 15);

    // Far down the list, the pool is all that is needed.
    list->SetScrollPosition(7000.0f);
    EXPECT_EQ(Shown(*list), Range(70, 79));
    EXPECT_EQ(list->CreatedCellCount(), 11);
    EXPECT_EQ(list->PooledCellCount(), 1);
    // A shown cell sits where its index puts it.
    RecyclingCellView* cell = list->GetCellViewAtDataIndex(72);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->gameObject().Name(), "Cell 72");
    const auto corners = RectTransform::Of(cell->gameObject())->GetScreenCorners();
    // Cell 72 starts two cells of 100 units below the view's top edge at 1580.
    EXPECT_NEAR(corners[1].y, 1580.0f - 200.0f, 0.01f);
}

TEST_F(UIRecyclingScrollListTest, LookAheadKeepsCellsBeyondTheView) {
    list->SetLookAheadBefore(150.0f);
    list->SetLookAheadAfter(250.0f);
    list->ReloadData();
    // The look-ahead after the view stretches the range to 1250, which reaches into cell 12. At
    // position 1000 the range is 850 to 2250, hence cells 8 to 22.
    EXPECT_EQ(Shown(*list), Range(0, 12));
    list->SetScrollPosition(1000.0f);
    EXPECT_EQ(Shown(*list), Range(8, 22));
}

TEST_F(UIRecyclingScrollListTest, ReloadGoesToTheGivenPositionOrKeepsIt) {
    struct Case {
        const char* name;
        int countBefore;
        float positionBefore;
        int countAfter;
        bool keep;
        float factor;
        float expected;
    };
    // Keeping the position keeps the fraction scrolled, not the distance: 4500 of 9000 is one
    // half, and half of the longer list's 19000 is 9500. Five entries fill only 500 units of the
    // view, so there is nothing to scroll and the position is 0.
    const Case cases[] = {
        {"a plain reload goes to the top", 100, 3000, 100, false, 0.0f, 0.0f},
        {"a reload at the middle", 100, 0, 100, false, 0.5f, 4500.0f},
        {"keeping the position", 100, 3000, 100, true, 0, 3000.0f},
        {"keeping the normalised position of a longer list", 100, 4500, 200, true, 0, 9500.0f},
        {"a factor beyond the end stops at the end", 100, 0, 100, false, 7.0f, 9000.0f},
        {"a list shorter than its view stays at the top", 100, 2000, 5, true, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data.count = c.countBefore;
        list->ReloadData();
        list->SetScrollPosition(c.positionBefore);
        data.count = c.countAfter;
        if (c.keep)
            list->ReloadDataKeepingPosition();
        else
            list->ReloadData(c.factor);
        EXPECT_NEAR(list->ScrollPosition(), c.expected, 0.01f);
        const int first = static_cast<int>(c.expected / 100.0f);
        // The upper bound is cut to the last entry, which matters for the short list: it shows 0
        // to 4.
        EXPECT_EQ(Shown(*list), Range(first, std::min(first + 9, c.countAfter - 1)));
    }
    // A reload asks the delegate again for every shown cell.
    data.asked.clear();
    list->ReloadData();
    // The last row of the table left the count at 5, so this number depends on the order of the
    // rows.
    EXPECT_EQ(data.asked.size(), 5u);
}

TEST_F(UIRecyclingScrollListTest, JumpToIndexCentresTheCellWithATween) {
    list->SetSpacing(10.0f);
    list->ReloadData();
    int completed = 0;
    // The two factors of 0.5 choose the middle of the view and the middle of the cell. With
    // spacing a cell starts every 110 units, so the target is 5500 + 50 - 500 = 5050.
    list->JumpToDataIndex(50, 0.5f, 0.5f, true, Ease::Linear, 0.5f, [&] { ++completed; });
    EXPECT_TRUE(list->IsTweening());
    Runtime::RunFrames(6);
    const float midway = list->ScrollPosition();
    // Cell 50 starts at 50 * 110; its centre goes to the view's centre.
    const float target = 50.0f * 110.0f + 50.0f - 500.0f;
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, target);
    EXPECT_EQ(completed, 0);
    ASSERT_TRUE(Runtime::RunUntil([&] { return !list->IsTweening(); }, 120));
    EXPECT_NEAR(list->ScrollPosition(), target, 0.01f);
    EXPECT_EQ(completed, 1);
    EXPECT_NE(list->GetCellViewAtDataIndex(50), nullptr);

    // At once; near the end the position stops at the end; an index outside the list does nothing.
    list->JumpToDataIndex(99, 0.0f, 0.0f, false);
    EXPECT_NEAR(list->ScrollPosition(), list->ScrollSize(), 0.01f);
    list->JumpToDataIndex(100);
    list->JumpToDataIndex(-1);
    EXPECT_NEAR(list->ScrollPosition(), list->ScrollSize(), 0.01f);
}

TEST_F(UIRecyclingScrollListTest, PagedListsSnapToTheNearestPageAfterADrag) {
    data.count = 3;
    data.size = 1000.0f;
    list->SetScrollDirection(RecyclingScrollList::ScrollDirection::Horizontal);
    // Without inertia the release adds no glide, so the page is decided by where the drag ends.
    list->SetInertia(false);
    list->SetMovementType(ScrollRect::MovementType::Clamped);
    list->SetSnapping(true);
    list->SetSnapTweenTime(0.2f);
    std::vector<int> snapped;
    list->scrollerSnapped = [&](int index) { snapped.push_back(index); };
    list->ReloadData();

    struct Case {
        const char* name;
        float dragBy;
        int page;
    };
    // Each row starts on the page where the row before it ended. From page 1, a drag of -300 leads
    // to about 1300, nearest to page 1, and one of 700 leads to about 300, nearest to page 0. The
    // last row pulls against the start, where clamped movement holds the position at 0.
    const Case cases[] = {
        {"a drag past half a page goes on", -600, 1},
        {"a short drag springs back", -300, 1},
        {"back a page", 700, 0},
        {"no page before the first", 400, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector2 start{540, 1080};
        InputSystem::InjectPointerDown(0, start);
        Frame();
        for (int i = 1; i <= 10; ++i) {
            InputSystem::InjectPointerMove(0, {start.x + c.dragBy * static_cast<float>(i) / 10.0f, start.y});
            Frame();
        }
        InputSystem::InjectPointerUp(0, {start.x + c.dragBy, start.y});
        Frame();
        // The list snaps once it has come to rest after the release, then tweens to the page.
        const size_t snapsBefore = snapped.size();
        ASSERT_TRUE(Runtime::RunUntil([&] { return snapped.size() > snapsBefore; }, 120));
        // The callback has to come at the end of the snap tween, not at its start, so nothing may
        // still be moving here.
        EXPECT_FALSE(list->IsTweening());
        EXPECT_EQ(list->StartDataIndex(), c.page);
        EXPECT_NEAR(list->ScrollPosition(), 1000.0f * static_cast<float>(c.page), 0.01f);
        ASSERT_FALSE(snapped.empty());
        EXPECT_EQ(snapped.back(), c.page);
    }
}

TEST_F(UIRecyclingScrollListTest, ACellDestroyedByOthersIsReplaced) {
    list->ReloadData();
    RecyclingCellView* cell = list->GetCellViewAtDataIndex(3);
    ASSERT_NE(cell, nullptr);
    // The object goes away at once, behind the list's back. Scrolling far off and back makes the
    // list recycle its cells and ask for entry 3 again, which must bring up a live cell.
    Object::DestroyImmediate(&cell->gameObject());
    Runtime::Step();
    list->SetScrollPosition(2000.0f);
    list->SetScrollPosition(0.0f);
    EXPECT_EQ(Shown(*list), Range(0, 9));
}

} // namespace
