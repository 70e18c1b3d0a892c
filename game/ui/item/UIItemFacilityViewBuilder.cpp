/*
 * Builds the facility tab: a horizontal strip of areas above a vertical list of slots, where each
 * slot entry holds a title and a grid of facility cells. Only the frame is created at once. The
 * area and entry cells come from the functions given to the two controllers as cellTemplate, and
 * the facility cells from a builder registered by name with ObjectTemplates. The sizes handed to
 * the controllers have to agree with the ones the cells are built with, so both sides use the same
 * constants.
 */
#include "game/ui/item/UIItemFacilityViewBuilder.h"

#include "game/ui/UIManagedItem.h"
#include "game/ui/UIPanelKit.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UIText.h"
#include "game/ui/item/UIAreaScrollerCell.h"
#include "game/ui/item/UIAreaScrollerController.h"
#include "game/ui/item/UIFacilityCell.h"
#include "game/ui/item/UIFacilityLayoutScrollerCell.h"
#include "game/ui/item/UIFacilityLayoutScrollerCellTitle.h"
#include "game/ui/item/UIFacilityLayoutScrollerController.h"
#include "game/ui/item/UIItemFacilityView.h"

#include "engine/assets/ObjectTemplates.h"
#include "engine/core/SpawnBatch.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingScrollList.h"
#include "vantor/UI/UISwitchColor.h"
#include "vantor/UI/WidgetFactory.h"

#include <memory>

using Vantor::Localization::LocalizationData;
using Vantor::Localization::LocalizationTable;
using Vantor::UI::WidgetFactory;

namespace {

// One gap for the grid's spacing, the list's spacing and the space under the strip. The cell steps
// given to the list controller include it as well, so changing it here keeps them in agreement
// with the grid.
constexpr float ViewGap = 24.0f;
constexpr float GridPadding = 12.0f;

// A widget anchored to its parent's top, across its width less `inset` on both sides.
engine::RectTransform& TopBand(engine::GameObject& object, float top, float height, float inset = 0.0f) {
    auto& rect = engine::RectTransform::Ensure(object);
    // Both anchors lie on the parent's top edge, so the width follows the parent and sizeDelta
    // only corrects it: an inset of 12 in a parent 900 wide gives 876. With the pivot at the top,
    // `top` is the distance down from the parent's edge to the band's own, hence the minus sign.
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({-2.0f * inset, height});
    rect.SetAnchoredPosition({0.0f, -top});
    return rect;
}

// Fills the parent and shrinks its text to fit, from `size` down to 32, so the parent's size alone
// sets the room for the text.
engine::Text* Label(engine::GameObject* parent, const std::string& name, int size, engine::TextAnchor anchor,
                    engine::Color color) {
    engine::GameObject* object = WidgetFactory::CreateStretched(name, parent);
    engine::Text* text = WidgetFactory::AddText(*object, size, anchor, color);
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMinSize(32);
    text->SetResizeTextMaxSize(size);
    return text;
}

// One facility: its card, icon, in-use mark, state or price line, lock and focus frame. The card is the button.
engine::GameObject* BuildFacilityCell(engine::GameObject* parent) {
    const UIStyle& style = UIStyle::Shipped();
    // Open until the function returns, so that the cell's references are filled in before the
    // batch ends.
    engine::SpawnBatch batch;
    engine::GameObject* root = WidgetFactory::CreateCentred(
        "UIFacilityCell", parent, {UIItemFacilityViewBuilder::CellWidth, UIItemFacilityViewBuilder::CellHeight});
    engine::Image* card = WidgetFactory::AddImage(*root, style.colors.card);
    // The outline component itself serves as the exist mark, so it can be switched without
    // touching the card's image, which the button uses as its target graphic.
    auto* outline = root->AddComponent<engine::Outline>();
    outline->SetEffectColor(style.colors.okButton);
    outline->SetEffectDistance({6.0f, -6.0f});
    auto* button = root->AddComponent<engine::Button>();
    button->SetTargetGraphic(card);
    auto* cell = root->AddComponent<UIFacilityCell>();
    cell->existMark = outline;
    cell->button = button;
    cell->localInUse = UIText("Item/Facility/InUse");
    cell->localKeeping = UIText("Item/Facility/Keeping");

    const float w = UIItemFacilityViewBuilder::CellWidth;
    const float h = UIItemFacilityViewBuilder::CellHeight;
    // With a centre 100 below the card's top and a height of 170, the icon starts 15 below the
    // edge.
    engine::GameObject* icon = WidgetFactory::CreateCentred("Icon", root, {170.0f, 170.0f}, {0.0f, h * 0.5f - 100.0f});
    cell->icon = WidgetFactory::AddImage(*icon, engine::Color::White());

    // A centre 36 in from the top and right edges leaves 8 free around the 56 wide mark.
    engine::GameObject* setted =
        WidgetFactory::CreateCentred("InUse", root, {56.0f, 56.0f}, {w * 0.5f - 36.0f, h * 0.5f - 36.0f});
    WidgetFactory::AddImage(*setted, style.colors.okButton);
    Label(setted, "Mark", 36, engine::TextAnchor::MiddleCenter, engine::Color::White())->SetText("\xE2\x9C\x93");
    cell->settedMark = setted;

    // State text and price both live in this line and cover the same place, so the cell has to
    // show one or the other. The line is 80 high and centred 50 above the card's bottom, which
    // leaves 10 below it.
    engine::GameObject* line =
        WidgetFactory::CreateCentred("Line", root, {w - 16.0f, 80.0f}, {0.0f, -h * 0.5f + 50.0f});
    engine::Text* state =
        Label(line, "State", style.textSizes.body, engine::TextAnchor::MiddleCenter, style.colors.ink);
    cell->txtState = state;

    cell->uiPrice = UIPanelKit::CreateItem(line, "Price", {w - 8.0f, 80.0f}, {}, UIPanelKit::ItemLayout::Inline);
    if (engine::Text* amount = cell->uiPrice.Get()->txtAmount.Get()) {
        // Five digits and a comma fit the card's width only a little smaller.
        amount->SetResizeTextForBestFit(true);
        amount->SetResizeTextMinSize(32);
        amount->SetResizeTextMaxSize(style.textSizes.number);
    }
    // Created after the icon, mark and line, so its translucent white veil lies over them and
    // makes the whole card look faded. The label is a child of the veil and appears and disappears
    // with it.
    engine::GameObject* lock = WidgetFactory::CreateStretched("Lock", root);
    WidgetFactory::AddImage(*lock, engine::Color{1.0f, 1.0f, 1.0f, 0.55f});
    engine::GameObject* lockLabel = WidgetFactory::CreateCentred("Label", lock, {w - 16.0f, 70.0f}, {0.0f, 10.0f});
    engine::Text* lockText =
        WidgetFactory::AddText(*lockLabel, style.textSizes.body, engine::TextAnchor::MiddleCenter, style.colors.ink);
    lockText->SetFontStyle(engine::FontStyle::Bold);
    lockText->SetResizeTextForBestFit(true);
    cell->txtLock = lockText;
    cell->localLocked = UIText("Item/Facility/Locked");
    cell->goLock = lock;

    // An outline works on the graphic of its own object, so the frame needs an image even though
    // that image is fully transparent. As the last child it comes above the lock too.
    engine::GameObject* focus = WidgetFactory::CreateStretched("Focus", root);
    auto* focusImage = WidgetFactory::AddImage(*focus, engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
    auto* focusOutline = focus->AddComponent<engine::Outline>();
    focusOutline->SetEffectColor(style.colors.okButton);
    focusOutline->SetEffectDistance({10.0f, -10.0f});
    static_cast<void>(focusImage);
    cell->goFocus = focus;
    return root;
}

// The list sizes the root, while the visible face is a child drawn in by 8 on each side, so
// neighbouring areas stand 16 apart without any spacing in the strip. Background and button both
// sit on the face, not on the root.
UIAreaScrollerCell* BuildAreaCell(engine::GameObject& parent) {
    const UIStyle& style = UIStyle::Shipped();
    engine::SpawnBatch batch;
    engine::GameObject* root = WidgetFactory::CreateWidget("UIAreaScrollerCell", &parent);
    auto* cell = root->AddComponent<UIAreaScrollerCell>();
    engine::GameObject* face = WidgetFactory::CreateWidget("Face", root);
    auto& faceRect = engine::RectTransform::Ensure(*face);
    faceRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    faceRect.SetOffsetMin({8.0f, 0.0f});
    faceRect.SetOffsetMax({-8.0f, 0.0f});
    engine::Image* background = WidgetFactory::AddImage(*face, style.colors.tab);
    auto* button = face->AddComponent<engine::Button>();
    button->SetTargetGraphic(background);
    engine::GameObject* icon = WidgetFactory::CreateCentred("Icon", face, {60.0f, 60.0f}, {0.0f, 38.0f});
    cell->icon = WidgetFactory::AddImage(*icon, engine::Color::White());
    // The face is StripCellWidth - 16 wide, so a width of StripCellWidth - 28 leaves 6 on each
    // side of the name. A long name wraps first and then shrinks from 36 to no less than 32.
    engine::GameObject* name = WidgetFactory::CreateCentred(
        "Name", face, {UIItemFacilityViewBuilder::StripCellWidth - 28.0f, 76.0f}, {0.0f, -34.0f});
    engine::Text* text = WidgetFactory::AddText(*name, 36, engine::TextAnchor::MiddleCenter, style.colors.ink);
    text->SetHorizontalOverflow(engine::Text::HorizontalOverflow::Wrap);
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMinSize(32);
    text->SetResizeTextMaxSize(36);
    cell->txtName = text;
    // Works on the background and the text made above, so both must exist before it is set up. The
    // off colour equals the one the background starts with.
    auto* colors = face->AddComponent<Vantor::UI::UISwitchColor>();
    colors->img = background;
    colors->colorOn = style.colors.tabOn;
    colors->colorOff = style.colors.tab;
    colors->text = text;
    colors->textColor = {style.colors.ink, style.colors.mutedInk};
    cell->uISwitchColor = colors;
    cell->button = button;
    return cell;
}

// An entry is a title band of fixed height with the grid taking whatever height is left. The grid
// starts empty: its facility cells come from the template given to the list controller in Build.
UIFacilityLayoutScrollerCell* BuildEntryCell(engine::GameObject& parent) {
    const UIStyle& style = UIStyle::Shipped();
    engine::SpawnBatch batch;
    engine::GameObject* root = WidgetFactory::CreateWidget("UIFacilityLayoutScrollerCell", &parent);
    auto* cell = root->AddComponent<UIFacilityLayoutScrollerCell>();
    // Handed to the cell so that the entry's height can be changed after it is built.
    cell->layoutElement = root->AddComponent<engine::LayoutElement>();
    // Clips the grid to the entry's current height; without it, the rows of an entry lower than
    // its grid would be drawn over the entries below.
    root->AddComponent<engine::RectMask2D>();
    WidgetFactory::AddImage(*root, style.colors.tab);

    engine::GameObject* titleObject = WidgetFactory::CreateWidget("Title", root);
    TopBand(*titleObject, 0.0f, UIItemFacilityViewBuilder::TitleHeight);
    auto* title = titleObject->AddComponent<UIFacilityLayoutScrollerCellTitle>();
    engine::GameObject* name = WidgetFactory::CreateWidget("Name", titleObject);
    auto& nameRect = engine::RectTransform::Ensure(*name);
    nameRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    nameRect.SetOffsetMin({24.0f, 0.0f});
    // The expand button covers the stretch from 272 to 12 left of the right edge, so ending the
    // name at 290 keeps 18 between them.
    nameRect.SetOffsetMax({-290.0f, 0.0f});
    title->txtTitle =
        WidgetFactory::AddText(*name, style.textSizes.body, engine::TextAnchor::MiddleLeft, style.colors.ink);
    title->txtTitle.Get()->SetFontStyle(engine::FontStyle::Bold);
    title->txtTitle.Get()->SetResizeTextForBestFit(true);
    title->txtTitle.Get()->SetResizeTextMinSize(32);
    title->txtTitle.Get()->SetResizeTextMaxSize(style.textSizes.body);
    engine::Text* expandLabel = nullptr;
    // The button is created at the parent's centre and moved to the right edge below. The call
    // also fills in expandLabel, which is used afterwards.
    title->btnExpand = WidgetFactory::CreateButton("Expand", titleObject, {260.0f, 84.0f}, {0.0f, 0.0f},
                                                   style.colors.cancelButton, 40, &expandLabel);
    auto& expandRect = engine::RectTransform::Ensure(title->btnExpand.Get()->gameObject());
    expandRect.SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
    // Measured from the anchors just set: half the button's width of 260, plus a margin of 12.
    expandRect.SetAnchoredPosition({-12.0f - 130.0f, 0.0f});
    expandLabel->SetResizeTextForBestFit(true);
    expandLabel->SetResizeTextMinSize(32);
    title->txtExpand = expandLabel;
    title->localExpand = UIText("Item/Facility/Expand");
    title->localCollapse = UIText("Item/Facility/Collapse");
    cell->uiTitle = title;

    engine::GameObject* gridObject = WidgetFactory::CreateWidget("Facilities", root);
    auto& gridRect = engine::RectTransform::Ensure(*gridObject);
    gridRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    gridRect.SetOffsetMin({0.0f, 0.0f});
    // Lowers the grid's top edge by the title's height, so the two never overlap whatever height
    // the entry has.
    gridRect.SetOffsetMax({0.0f, -UIItemFacilityViewBuilder::TitleHeight});
    auto* grid = gridObject->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize({UIItemFacilityViewBuilder::CellWidth, UIItemFacilityViewBuilder::CellHeight});
    grid->SetSpacing({ViewGap, ViewGap});
    const int padding = static_cast<int>(GridPadding);
    grid->SetPadding(engine::RectOffset{0, 0, padding, padding});
    cell->facilityLayoutGroup = grid;
    return cell;
}

} // namespace

UIAreaScrollerController* UIItemFacilityViewBuilder::BuildAreaStrip(engine::GameObject* root) {
    engine::GameObject* stripObject = WidgetFactory::CreateWidget("Areas", root);
    TopBand(*stripObject, 0.0f, StripHeight);
    // Invisible, but it gives the strip a graphic over its whole area, including the gaps between
    // the faces.
    WidgetFactory::AddImage(*stripObject, engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
    stripObject->AddComponent<engine::RectMask2D>();
    auto* strip = stripObject->AddComponent<engine::RecyclingScrollList>();
    strip->SetScrollDirection(engine::RecyclingScrollList::ScrollDirection::Horizontal);
    auto* stripController = stripObject->AddComponent<UIAreaScrollerController>();
    stripController->scroller = strip;
    // Must stay the width that BuildAreaCell assumes when it sizes the name.
    stripController->cellWidth = StripCellWidth;
    stripController->cellTemplate = [](engine::GameObject& parent) { return BuildAreaCell(parent); };
    return stripController;
}

UIItemBaseView* UIItemFacilityViewBuilder::Build(engine::GameObject* viewArea) {
    // Registered before the list controller gets its template, which refers to this builder only
    // by name. The JSON argument is ignored, since the cell's look is fixed in code.
    engine::ObjectTemplates::RegisterBuilder(
        std::string(FacilityCellBuilder),
        [](const engine::JsonValue&, engine::GameObject* parent) { return BuildFacilityCell(parent); });
    engine::GameObject* root = WidgetFactory::CreateStretched("FacilityView", viewArea);
    auto* view = root->AddComponent<UIItemFacilityView>();

    view->uiAreaScrollController = BuildAreaStrip(root);

    engine::GameObject* listObject = WidgetFactory::CreateWidget("Facilities", root);
    auto& listRect = engine::RectTransform::Ensure(*listObject);
    listRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    listRect.SetOffsetMin({0.0f, 0.0f});
    // Starts the list below the strip and one gap, and lets it fill the rest of the tab.
    listRect.SetOffsetMax({0.0f, -(StripHeight + ViewGap)});
    WidgetFactory::AddImage(*listObject, engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
    listObject->AddComponent<engine::RectMask2D>();
    auto* list = listObject->AddComponent<engine::RecyclingScrollList>();
    list->SetSpacing(ViewGap);
    auto* controller = listObject->AddComponent<UIFacilityLayoutScrollerController>();
    controller->scroller = list;
    controller->cellTemplate = [](engine::GameObject& parent) { return BuildEntryCell(parent); };
    auto cellTemplate = std::make_shared<engine::ObjectTemplate>();
    // Has to be the same name as in the registration above, or the template would not lead to
    // BuildFacilityCell.
    cellTemplate->builder = std::string(FacilityCellBuilder);
    controller->facilityCellTemplate = cellTemplate;
    // The step from one row to the next, gap included: three rows count as 3 * CellHeight + 72,
    // although the grid itself puts only two gaps between them. The width below works the same way
    // for columns.
    controller->cellHeightAndEmpty = CellHeight + ViewGap;
    controller->cellWidthAndEmpty = CellWidth + ViewGap;
    controller->cellTitleHeight = TitleHeight;
    view->uiFacilityLayoutScrollerController = controller;
    return view;
}

// Covers the UIText keys used by the facility cell and the entry title. Area cells use none, as
// their name is left empty here.
std::vector<std::string_view> UIItemFacilityViewBuilder::TextKeys() {
    return {"Item/Facility/Expand", "Item/Facility/Collapse", "Item/Facility/InUse", "Item/Facility/Keeping",
            "Item/Facility/Locked"};
}
