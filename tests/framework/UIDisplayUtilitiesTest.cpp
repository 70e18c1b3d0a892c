/*
 * Checks UI helpers by the values they leave behind: anchors from presets and from the safe area,
 * a battery display, page snapping with its dots, scrolling an item under a mask, and a frame-time
 * readout. Components that need their fields on waking are added inside a SpawnBatch, which holds
 * the waking back until its scope ends. The battery tests write a small directory tree and point
 * the reader at it. The snapping tests send begin and end drag events, check the dot, then run
 * frames until the tween is over.
 */
#include "engine/EngineTestFixture.h"

#include "engine/camera/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/SpawnBatch.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IRecyclingScrollListDelegate.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingCellView.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollRect.h"
#include "vantor/UI/CanvasSafeArea.h"
#include "vantor/UI/RectTransformExtensions.h"
#include "vantor/UI/ScrollerFlickSnap.h"
#include "vantor/UI/UIBattery.h"
#include "vantor/UI/UIScrollToPosition.h"
#include "vantor/UI/UISwitchColor.h"
#include "vantor/Utility/FrameChecker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace {

using engine::Vector2;
using namespace Vantor::UI;

class UIDisplayUtilitiesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The safe-area fractions and the readout's width of 1000 in the tests below depend on
        // this size.
        engine::Screen::SetSize(1000, 2000);
    }
    engine::GameObject* Widget(const char* name, engine::GameObject* parent = nullptr) {
        engine::GameObject* object = engine::GameObject::Create(name, parent);
        object->AddComponent<engine::RectTransform>();
        return object;
    }
};

TEST_F(UIDisplayUtilitiesTest, SetAnchorPlacesThenAnchorsByPreset) {
    struct Case {
        AnchorPresets preset;
        Vector2 min, max;
    };
    // Anchors are fractions of the parent with y growing upwards, so the top edge is 1. The
    // BottomStretch row sets only the position and leaves the anchors alone.
    const std::vector<Case> cases = {
        {AnchorPresets::TopLeft, {0, 1}, {0, 1}},
        {AnchorPresets::TopCenter, {0.5f, 1}, {0.5f, 1}},
        {AnchorPresets::BottonCenter, {0.5f, 0}, {0.5f, 0}},
        {AnchorPresets::BottomRight, {1, 0}, {1, 0}},
        {AnchorPresets::BottomStretch, {0.25f, 0.25f}, {0.75f, 0.75f}}, // unchanged
        {AnchorPresets::VertStretchRight, {1, 0}, {1, 1}},
        {AnchorPresets::HorStretchMiddle, {0, 0.5f}, {1, 0.5f}},
        {AnchorPresets::StretchAll, {0, 0}, {1, 1}},
    };
    engine::GameObject* parent = Widget("Parent");
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.preset));
        auto* rect = engine::RectTransform::Of(*Widget("Box", parent));
        // Starting from anchors that none of the other presets produce tells an untouched
        // rectangle from a changed one.
        rect->SetAnchors({0.25f, 0.25f}, {0.75f, 0.75f});
        RectTransformExtensions::SetAnchor(*rect, c.preset, 12, -7);
        EXPECT_EQ(rect->anchoredPosition(), (Vector2{12, -7}));
        EXPECT_EQ(rect->anchorMin(), c.min);
        EXPECT_EQ(rect->anchorMax(), c.max);
    }
}

TEST_F(UIDisplayUtilitiesTest, SafeAreaAnchorsTheRectanglesOnceForEachNewArea) {
    engine::GameObject* canvasObject = Widget("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    engine::GameObject* panel = Widget("Panel", canvasObject);
    CanvasSafeArea* safe = nullptr;
    // On a screen 2000 high this area covers y from 100 to 1900, which gives the anchor fractions
    // 0.05 and 0.95 expected below.
    engine::SafeArea::Set({0, 100, 1000, 1800});
    {
        engine::SpawnBatch batch;
        safe = canvasObject->AddComponent<CanvasSafeArea>();
        safe->safeAreaRects = {engine::RectTransform::Of(*panel)};
    }
    engine::Runtime::Step();
    auto* rect = engine::RectTransform::Of(*panel);
    EXPECT_EQ(rect->anchorMin(), (Vector2{0.0f, 0.05f}));
    EXPECT_EQ(rect->anchorMax(), (Vector2{1.0f, 0.95f}));
    EXPECT_EQ(safe->LastRect(), (engine::Rect{0, 100, 1000, 1800}));

    // The same area again changes nothing, even a rectangle moved meanwhile.
    rect->SetAnchors({0, 0}, {1, 1});
    safe->Refresh();
    EXPECT_EQ(rect->anchorMin(), (Vector2{0, 0}));

    // Without a canvas nothing is applied or remembered.
    safe->canvas = nullptr;
    engine::SafeArea::Set({0, 0, 500, 500});
    safe->Refresh();
    EXPECT_EQ(rect->anchorMax(), (Vector2{1, 1}));
    // The old area is still the remembered one, so the area set without a canvas has not been
    // marked as handled.
    EXPECT_EQ(safe->LastRect(), (engine::Rect{0, 100, 1000, 1800}));
}

// Replaces the machine's power supply directory with a temporary one in the layout of Linux sysfs:
// a folder per supply holding small text files such as type, status and capacity.
class UIBatteryTest : public UIDisplayUtilitiesTest {
protected:
    void SetUp() override {
        UIDisplayUtilitiesTest::SetUp();
        // The process id keeps test processes that run side by side out of each other's files, and
        // removing the directory first clears what an aborted run may have left.
        root = std::filesystem::temp_directory_path() / ("w4-battery-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "AC");
        // A mains supply is present in each battery test, so the reader has to tell a battery from
        // other supplies by its type.
        Write("AC/type", "Mains");
        // Set before the component exists, so that it cannot read the real machine's battery as it
        // wakes.
        UIBattery::SetPowerSupplyDirectory(root.string());
        engine::GameObject* object = Widget("Battery");
        battery = object->AddComponent<UIBattery>();
        battery->batteryFrameImg = Widget("Frame", object)->AddComponent<engine::Image>();
        battery->batteryLevelImg = Widget("Level", object)->AddComponent<engine::Image>();
        battery->chargeStateImg = Widget("Charge", object)->AddComponent<engine::Image>();
        battery->fewStateImg = Widget("Few", object)->AddComponent<engine::Image>();
    }
    void TearDown() override {
        std::filesystem::remove_all(root);
        UIDisplayUtilitiesTest::TearDown();
    }
    // Opening the stream empties an existing file, so each case overwrites the one before. The
    // temporary stream is closed at the end of the statement, so the text is in the file before
    // the display reads it.
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << text << "\n";
    }
    std::filesystem::path root;
    UIBattery* battery = nullptr;
};

TEST_F(UIBatteryTest, ShowsLevelChargingAndLowStateFromThePowerSupply) {
    struct Case {
        const char* name;
        const char* status;
        int capacity;
        bool charge, few, red;
    };
    // Red follows the level: 5 % is red in all three states tested, 50 % is not. The charge sign
    // shows for Charging and Full. The low sign needs both a low level and Discharging, so "Not
    // charging" at 5 % shows neither sign.
    const std::vector<Case> cases = {
        {"discharging at 5 %", "Discharging", 5, false, true, true},
        {"charging at 5 %", "Charging", 5, true, false, true},
        {"full", "Full", 100, true, false, false},
        {"discharging at 50 %", "Discharging", 50, false, false, false},
        {"not charging at 5 %", "Not charging", 5, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write("BAT0/type", "Battery");
        Write("BAT0/status", c.status);
        Write("BAT0/capacity", std::to_string(c.capacity));
        battery->UpdateBatteryUI();
        EXPECT_TRUE(battery->batteryFrameImg->enabled());
        EXPECT_TRUE(battery->batteryLevelImg->enabled());
        EXPECT_EQ(battery->chargeStateImg->enabled(), c.charge);
        EXPECT_EQ(battery->fewStateImg->enabled(), c.few);
        EXPECT_FLOAT_EQ(battery->batteryLevelImg->fillAmount(), c.capacity / 100.0f);
        const engine::Color tint = c.red ? engine::Color{1, 0, 0, 1} : engine::Color::White();
        EXPECT_EQ(battery->batteryFrameImg->color(), tint);
        EXPECT_EQ(battery->batteryLevelImg->color(), tint);
    }
}

TEST_F(UIBatteryTest, MachineWithoutBatteryShowsNothing) {
    battery->UpdateBatteryUI();
    EXPECT_FALSE(battery->batteryFrameImg->enabled());
    EXPECT_FALSE(battery->batteryLevelImg->enabled());
    EXPECT_FALSE(battery->chargeStateImg->enabled());
    EXPECT_FALSE(battery->fewStateImg->enabled());
    // A directory that does not exist gives Unknown instead of an error.
    EXPECT_EQ(UIBattery::ReadBattery((root / "missing").string()).status, UIBattery::BatteryStatus::Unknown);

    // A battery that gives its charge instead of a percentage.
    Write("BAT1/type", "Battery");
    Write("BAT1/status", "Discharging");
    // With no capacity file the level is charge_now / charge_full, here 250 / 1000 = 0.25. The
    // folder is BAT1 here and BAT0 in the test above, so the reader is not tied to one name.
    Write("BAT1/charge_now", "250");
    Write("BAT1/charge_full", "1000");
    const UIBattery::BatteryReading reading = UIBattery::ReadDeviceBattery();
    EXPECT_EQ(reading.status, UIBattery::BatteryStatus::Discharging);
    EXPECT_FLOAT_EQ(reading.level, 0.25f);
}

// Pages of 1000 units, one per data index.
class Pages : public engine::IRecyclingScrollListDelegate {
public:
    int count = 3;
    int GetNumberOfCells(engine::RecyclingScrollList&) override { return count; }
    float GetCellViewSize(engine::RecyclingScrollList&, int) override { return 1000.0f; }
    // The two integer arguments are ignored because the pages look alike; the tests tell them
    // apart by StartDataIndex.
    engine::RecyclingCellView* GetCellView(engine::RecyclingScrollList& list, int, int) override {
        return list.GetCellView("Page", [](engine::GameObject& parent) {
            engine::GameObject* go = engine::GameObject::Create("Page", &parent);
            go->AddComponent<engine::RectTransform>();
            return go->AddComponent<engine::RecyclingCellView>();
        });
    }
};

// The view is as wide as one page, so once the list is at rest its first data index is also the
// current page.
class ScrollerFlickSnapTest : public UIDisplayUtilitiesTest {
protected:
    void SetUp() override {
        UIDisplayUtilitiesTest::SetUp();
        engine::GameObject* canvas = Widget("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* go = Widget("Banner", canvas);
        engine::RectTransform::Of(*go)->SetSizeDelta({1000, 500});
        go->AddComponent<engine::Image>();
        list = go->AddComponent<engine::RecyclingScrollList>();
        list->SetScrollDirection(engine::RecyclingScrollList::ScrollDirection::Horizontal);
        list->SetDelegate(&pages);
        list->ReloadData();
        // Lasts to the end of SetUp, so the component wakes with its scroller, page count and dots
        // in place.
        engine::SpawnBatch batch;
        snap = go->AddComponent<ScrollerFlickSnap>();
        snap->scroller = list;
        snap->scrollerType = ScrollerFlickSnap::ScrollerType::Horizontal;
        snap->snapTweenTime = 0.2f;
        snap->SetMaxDataElements(pages.count);
        // Four dots for three pages: the extra one is what the first test expects to be dropped.
        for (int i = 0; i < 4; ++i)
            snap->countDot.emplace_back(Widget("Dot", canvas)->AddComponent<UISwitchColor>());
    }
    void TearDown() override {
        // The list keeps a pointer to pages, a member of this fixture, so it is detached before
        // the scene goes and the member after it.
        list->SetDelegate(nullptr);
        UIDisplayUtilitiesTest::TearDown();
    }
    // Returns -1 when no dot is on. A second lit dot fails the test without ending the search, so
    // the last one found is returned.
    int MarkedDot() const {
        int marked = -1;
        for (std::size_t i = 0; i < snap->countDot.size(); ++i)
            if (snap->countDot[i]->IsOn()) {
                EXPECT_EQ(marked, -1) << "one dot at a time";
                marked = static_cast<int>(i);
            }
        return marked;
    }
    // Gives only the two end points of a drag, so the direction comes from the x difference: 700
    // to 500 is a swipe left and goes forward a page.
    void Swipe(float fromX, float toX) {
        engine::PointerEventData data;
        data.position = {fromX, 100};
        snap->OnBeginDrag(data);
        data.position = {toX, 100};
        snap->OnEndDrag(data);
    }
    Pages pages;
    engine::RecyclingScrollList* list = nullptr;
    ScrollerFlickSnap* snap = nullptr;
};

TEST_F(ScrollerFlickSnapTest, StartMarksTheFirstDotAndDropsDotsBeyondThePages) {
    engine::Runtime::Step();
    EXPECT_EQ(snap->countDot.size(), 3u);
    EXPECT_EQ(MarkedDot(), 0);
}

TEST_F(ScrollerFlickSnapTest, SwipesStepOnePageAndStopAtTheEnds) {
    engine::Runtime::Step();
    struct Case {
        const char* name;
        float from, to;
        int page;
        bool tweened;
    };
    // Each row starts on the page where the row before ended, so their order matters. On the first
    // page a swipe back ends without a tween, while on the last page a swipe forward still tweens,
    // to the page already shown.
    const std::vector<Case> cases = {
        {"right on the first page snaps back at once", 500, 700, 0, false},
        {"left goes to the next page", 700, 500, 1, true},
        {"left again", 700, 500, 2, true},
        {"left on the last page stays on it", 700, 500, 2, true},
        {"no movement jumps back at once, its own dot marked", 600, 600, 2, false},
        {"right goes back a page", 500, 700, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Swipe(c.from, c.to);
        EXPECT_EQ(list->IsTweening(), c.tweened);
        EXPECT_EQ(MarkedDot(), c.page);
        // 30 frames outlast the 0.2 s tween. The dot is checked before them because it changes as
        // soon as the drag ends, not when the page arrives.
        engine::Runtime::RunFrames(30);
        EXPECT_FALSE(list->IsTweening());
        EXPECT_EQ(list->StartDataIndex(), c.page);
    }
}

TEST_F(ScrollerFlickSnapTest, FlicksAndADragEndWithoutBeginning) {
    engine::Runtime::Step();
    // FlickRight goes to the next page, whereas a swipe to the right goes back one.
    snap->FlickRight();
    EXPECT_EQ(MarkedDot(), 1);
    engine::Runtime::RunFrames(30);
    EXPECT_EQ(list->StartDataIndex(), 1);
    snap->FlickLeft();
    snap->FlickLeft(); // clamped at the first page
    engine::Runtime::RunFrames(30);
    EXPECT_EQ(list->StartDataIndex(), 0);
    EXPECT_EQ(MarkedDot(), 0);

    engine::PointerEventData data;
    // Without OnBeginDrag there is no start point, so this release must neither start a tween nor
    // move the dot.
    snap->OnEndDrag(data);
    EXPECT_FALSE(list->IsTweening());
    EXPECT_EQ(MarkedDot(), 0);
}

TEST_F(UIDisplayUtilitiesTest, ScrollToPositionBringsTheTargetUnderTheMask) {
    engine::GameObject* canvas = Widget("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* view = Widget("View", canvas);
    engine::RectTransform::Of(*view)->SetSizeDelta({1000, 1000});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    engine::GameObject* content = Widget("Content", view);
    auto* contentRect = engine::RectTransform::Of(*content);
    // With anchors and pivot at the top edge the content grows downwards, and the item positions
    // below are negative distances from its top.
    contentRect->SetAnchors({0.5f, 1}, {0.5f, 1});
    contentRect->SetPivot({0.5f, 1});
    scroll->SetContent(contentRect);
    engine::GameObject* sizer = Widget("Sizer", canvas);
    engine::RectTransform::Of(*sizer)->SetSizeDelta({1000, 5000});
    engine::GameObject* mask = Widget("Mask", view);
    engine::RectTransform::Of(*mask)->SetSizeDelta({1000, 200});

    UIScrollToPosition* mover = nullptr;
    {
        engine::SpawnBatch batch;
        mover = view->AddComponent<UIScrollToPosition>();
        mover->scroll = scroll;
        mover->trMask = engine::RectTransform::Of(*mask);
        mover->trRect = engine::RectTransform::Of(*sizer);
    }
    // No frame has run: the content took the sizer's size as the component woke. The scroll range
    // is now 5000 - 1000 = 4000.
    EXPECT_EQ(contentRect->Size(), (Vector2{1000, 5000}));
    scroll->SetVerticalNormalizedPosition(1.0f); // the top in view
    engine::GameObject* item = Widget("Item", content);
    auto* itemRect = engine::RectTransform::Of(*item);
    itemRect->SetAnchors({0.5f, 1}, {0.5f, 1});
    itemRect->SetSizeDelta({100, 100});
    itemRect->SetAnchoredPosition({0, -2000});

    mover->UpdateScrollPosition(*itemRect);
    const engine::Vector3 itemCentre = UIScrollToPosition::GetWidgetWorldPoint(*itemRect);
    const engine::Vector3 maskCentre = UIScrollToPosition::GetWidgetWorldPoint(*engine::RectTransform::Of(*mask));
    EXPECT_NEAR(itemCentre.y, maskCentre.y, 0.5f);

    // An item beyond the end can only be brought as far as the content goes.
    itemRect->SetAnchoredPosition({0, -4990});
    mover->UpdateScrollPosition(*itemRect);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
}

TEST_F(UIDisplayUtilitiesTest, FrameCheckerReadsOutTheSmoothedFrameTime) {
    auto* checker = engine::GameObject::Create("Frames")->AddComponent<Vantor::Utility::FrameChecker>();
    EXPECT_EQ(checker->rect, (engine::Rect{0, 0, 1000, 80}));
    EXPECT_EQ(checker->style.fontSize, 80);
    checker->OnGUI(); // no frame yet: no division by nothing
    EXPECT_FLOAT_EQ(checker->fps, 0.0f);
    EXPECT_FLOAT_EQ(checker->worstFps, 100.0f);
    // 0.02 s is 20.0 ms, and 1 / 0.02 gives 50 frames per second. That is below the starting worst
    // rate of 100, so it becomes the new worst.
    checker->deltaTime = 0.02f;
    checker->OnGUI();
    EXPECT_EQ(checker->text, "20.0ms (50.0) //worst : 50.0\n"); // no game clock in this scene
}

} // namespace
