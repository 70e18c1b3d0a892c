/*
 * Checks where layout groups put their children and how tall fitted containers become, on a
 * 1080x2160 screen with one canvas. A test builds a small tree of widgets, configures a group,
 * runs UILayout::Update() and then reads sizes and offsets back from the rectangles. Update has to
 * come after the last change and before those reads, since it writes the results into the
 * rectangles. Computing a grid's layout or asking for a preferred height works without that pass,
 * so some numbers are also checked before they are applied.
 */
#include "engine/EngineTestFixture.h"

#include "engine/camera/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <vector>

using namespace engine;

namespace {

class UILayoutTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(1080, 2160);
        _canvas = GameObject::Create("Canvas");
        _canvas->AddComponent<RectTransform>();
        _canvas->AddComponent<Canvas>();
    }

    // The size delta is the widget's real size only while its anchors meet in one point and no
    // group controls it. Children of a group get throwaway sizes such as 1x1, so a correct size
    // afterwards must come from the group.
    static RectTransform* Widget(GameObject* parent, Vector2 size) {
        GameObject* go = GameObject::Create("Widget", parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        return rt;
    }

    // The top-left corner of a child measured from the group's top-left corner (x right, y down).
    static Vector2 OffsetInParent(const RectTransform& child) {
        // The child needs a parent with a RectTransform, as the result is relative to that
        // rectangle.
        const RectTransform* parent = child.ParentRect();
        const Rect pr = parent->rect();
        const Rect r = child.rect();
        const Vector3 p = child.LayoutLocalPosition();
        // Rectangles are relative to their own pivot with y up, so both pivots cancel out. With
        // centred pivots, a 200x100 cell at (-390, 340) in a 1000x800 group gives -390 - 100 + 500
        // = 10 and 400 - (340 + 50) = 10.
        return {p.x + r.x - pr.x, pr.yMax() - (p.y + r.yMax())};
    }

    GameObject* _canvas = nullptr;
};

TEST_F(UILayoutTest, GridPlacesCellsByConstraintAndCorner) {
    struct Case {
        const char* name;
        GridLayoutGroup::Constraint constraint;
        // Flexible does not use this: the first case passes 2 and still expects 4 columns.
        int constraintCount;
        // The corner reverses the filling order but does not move the block: from the upper right,
        // the first of three cells starts at 10 + 2 * 220 = 450.
        GridLayoutGroup::Corner corner;
        // Alignment places the block in the space left over: two columns take 420 of the 980
        // inside the padding, so centring starts them at 10 + 560 / 2 = 290.
        TextAnchor alignment;
        int children;
        // For Flexible, (980 + 20) / (200 + 20) rounds down to 4. With two fixed rows, 5 children
        // round up to 3 columns.
        int columns;
        int rows;
        // May list fewer offsets than there are children; only the listed ones are checked, and
        // the empty grid checks just its counts.
        std::vector<Vector2> firstOffsets;
    };
    // A 1000x800 group, cells 200x100, spacing 20x10, padding 10 all round.
    const Case cases[] = {
        {"as many columns as fit the width",
         GridLayoutGroup::Constraint::Flexible,
         2,
         GridLayoutGroup::Corner::UpperLeft,
         TextAnchor::UpperLeft,
         6,
         4,
         2,
         {{10, 10}, {230, 10}, {450, 10}, {670, 10}, {10, 120}}},
        {"three fixed columns",
         GridLayoutGroup::Constraint::FixedColumnCount,
         3,
         GridLayoutGroup::Corner::UpperLeft,
         TextAnchor::UpperLeft,
         7,
         3,
         3,
         {{10, 10}, {230, 10}, {450, 10}, {10, 120}}},
        {"from the upper right",
         GridLayoutGroup::Constraint::FixedColumnCount,
         3,
         GridLayoutGroup::Corner::UpperRight,
         TextAnchor::UpperLeft,
         3,
         3,
         1,
         {{450, 10}, {230, 10}, {10, 10}}},
        {"centred block",
         GridLayoutGroup::Constraint::FixedColumnCount,
         2,
         GridLayoutGroup::Corner::UpperLeft,
         TextAnchor::UpperCenter,
         2,
         2,
         1,
         {{290, 10}, {510, 10}}},
        {"two fixed rows",
         GridLayoutGroup::Constraint::FixedRowCount,
         2,
         GridLayoutGroup::Corner::UpperLeft,
         TextAnchor::UpperLeft,
         5,
         3,
         2,
         {{10, 10}, {230, 10}, {450, 10}, {10, 120}}},
        {"an empty grid",
         GridLayoutGroup::Constraint::FixedColumnCount,
         3,
         GridLayoutGroup::Corner::UpperLeft,
         TextAnchor::UpperLeft,
         0,
         0,
         0,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* gridRect = Widget(_canvas, {1000, 800});
        auto* grid = gridRect->gameObject().AddComponent<GridLayoutGroup>();
        grid->SetCellSize({200, 100});
        grid->SetSpacing({20, 10});
        grid->SetPadding({10, 10, 10, 10});
        grid->SetConstraint(c.constraint);
        grid->SetConstraintCount(c.constraintCount);
        grid->SetStartCorner(c.corner);
        grid->SetChildAlignment(c.alignment);
        std::vector<RectTransform*> cells;
        for (int i = 0; i < c.children; ++i)
            cells.push_back(Widget(&gridRect->gameObject(), {1, 1}));
        const auto layout = grid->Compute();
        EXPECT_EQ(layout.columns, c.columns);
        EXPECT_EQ(layout.rows, c.rows);
        UILayout::Update();
        for (size_t i = 0; i < c.firstOffsets.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(layout.cellOffsets[i].x, c.firstOffsets[i].x, 0.01f);
            EXPECT_NEAR(layout.cellOffsets[i].y, c.firstOffsets[i].y, 0.01f);
            // Applied to the children too, with the cell's size.
            const Vector2 applied = OffsetInParent(*cells[i]);
            EXPECT_NEAR(applied.x, c.firstOffsets[i].x, 0.01f);
            EXPECT_NEAR(applied.y, c.firstOffsets[i].y, 0.01f);
            EXPECT_EQ(cells[i]->Size(), (Vector2{200, 100}));
        }
        // The canvas is shared by all cases, so each grid is removed before the next one is laid
        // out.
        Object::DestroyImmediate(&gridRect->gameObject());
    }
}

TEST_F(UILayoutTest, GridHeightGrowsWithItsRowsAndAnInactiveChildTakesNoCell) {
    RectTransform* gridRect = Widget(_canvas, {1000, 10});
    auto* grid = gridRect->gameObject().AddComponent<GridLayoutGroup>();
    grid->SetCellSize({200, 100});
    grid->SetSpacing({0, 10});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(4);
    // The fitter replaces the starting height of 10 with what the rows need.
    gridRect->gameObject().AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 9; ++i)
        cells.push_back(Widget(&gridRect->gameObject(), {1, 1}));
    UILayout::Update();
    EXPECT_NEAR(gridRect->Size().y, 3 * 100 + 2 * 10, 0.01f);
    // The ninth child is alone on the third row of four columns, so hiding it removes a whole row:
    // 320 becomes 210.
    cells[8]->gameObject().SetActive(false);
    UILayout::Update();
    EXPECT_NEAR(gridRect->Size().y, 2 * 100 + 10, 0.01f);
}

TEST_F(UILayoutTest, VerticalSectionsTakeTheirPreferredAndMinimumHeights) {
    RectTransform* column = Widget(_canvas, {600, 10});
    auto* group = column->gameObject().AddComponent<VerticalLayoutGroup>();
    // The last two values are top and bottom: the header starts at 20 and the column ends 30 below
    // the footer.
    group->SetPadding({0, 0, 20, 30});
    group->SetSpacing(15);
    group->SetChildControlHeight(true);
    group->SetChildControlWidth(true);
    group->SetChildForceExpandHeight(false);
    column->gameObject().AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);

    // A header, a grid section whose height follows its rows, and a footer with only a minimum height.
    RectTransform* header = Widget(&column->gameObject(), {0, 0});
    header->gameObject().AddComponent<LayoutElement>()->SetPreferredHeight(120);
    RectTransform* section = Widget(&column->gameObject(), {0, 0});
    auto* grid = section->gameObject().AddComponent<GridLayoutGroup>();
    grid->SetCellSize({300, 200});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(2);
    for (int i = 0; i < 5; ++i)
        Widget(&section->gameObject(), {1, 1});
    RectTransform* footer = Widget(&column->gameObject(), {0, 0});
    footer->gameObject().AddComponent<LayoutElement>()->SetMinHeight(80);

    // Five cells in two columns make three rows of 200. The section is still 0x0 here, so the
    // answer comes from its grid and not from its rectangle.
    EXPECT_NEAR(LayoutUtility::GetPreferredHeight(*section), 600.0f, 0.01f);
    UILayout::Update();
    EXPECT_NEAR(column->Size().y, 20 + 120 + 15 + 600 + 15 + 80 + 30, 0.01f);
    EXPECT_NEAR(OffsetInParent(*header).y, 20.0f, 0.01f);
    EXPECT_NEAR(OffsetInParent(*section).y, 155.0f, 0.01f);
    // 20 + 120 + 15 puts the section at 155, and 155 + 600 + 15 puts the footer at 770. The
    // footer's minimum also counts towards the column's preferred height of 880.
    EXPECT_NEAR(OffsetInParent(*footer).y, 770.0f, 0.01f);
    EXPECT_NEAR(section->Size().x, 600.0f, 0.01f);
    EXPECT_NEAR(footer->Size().y, 80.0f, 0.01f);
}

} // namespace
