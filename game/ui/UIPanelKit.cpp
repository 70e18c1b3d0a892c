/*
 * Assembles panel widgets in code: objects come from WidgetFactory, looks from UIStyle::Shipped,
 * and the caller gets raw pointers to what it needs later. Parts that show an item all pass
 * through AddItemParts, which divides a box into icon, name and amount and hands them to the
 * widget. Builders that add item or interactive components hold an engine::SpawnBatch for their
 * whole body, so waking waits for the wiring; CreateWindow leaves that batch to its caller. Sizes
 * are worked out by hand from the requested size, so an inset often appears both in the offsets
 * and in the arithmetic, and the two must agree.
 */
#include "game/ui/UIPanelKit.h"

#include "game/data/AppDataManager.h"
#include "game/ui/UIClickArea.h"
#include "game/ui/UIManagedItem.h"
#include "game/ui/UIManagedItemButton.h"
#include "game/ui/UIPriceButton.h"
#include "game/ui/UIReactedItem.h"
#include "game/ui/UILocalizedText.h"
#include "game/ui/UIStyle.h"

#include "engine/core/SpawnBatch.h"
#include "engine/ui/RectTransform.h"
#include "vantor/UI/PanelAnimation.h"
#include "vantor/UI/UIAutoClickButton.h"
#include "vantor/UI/WidgetFactory.h"

#include <algorithm>

using Vantor::UI::WidgetFactory;

namespace {

// A child of `parent` spanning the anchors' part of it, inset by the offsets.
engine::GameObject* CreatePart(const std::string& name, engine::GameObject* parent, engine::Vector2 anchorMin,
                               engine::Vector2 anchorMax, engine::Vector2 offsetMin = {},
                               engine::Vector2 offsetMax = {}) {
    engine::GameObject* object = WidgetFactory::CreateWidget(name, parent);
    auto& rect = engine::RectTransform::Ensure(*object);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot({0.5f, 0.5f});
    // Offsets are added to the anchors' corners, so an inset is positive here and negative at the
    // maximum: {12, 12} with {-12, -12} leaves 12 units free on every side.
    rect.SetOffsetMin(offsetMin);
    rect.SetOffsetMax(offsetMax);
    return object;
}

// A label that shrinks to fit its box, never under the smallest size the look allows.
engine::Text* AddFittedText(engine::GameObject& object, int fontSize, engine::TextAnchor alignment, engine::Color color,
                            bool bold) {
    const UIStyle& style = UIStyle::Shipped();
    engine::Text* text = WidgetFactory::AddText(object, fontSize, alignment, color);
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMaxSize(fontSize);
    // The floor is four under the small size but at least 32, and the outer min keeps it from
    // passing the maximum: a fontSize of 28 gives 28 for both limits, so the text keeps its size.
    text->SetResizeTextMinSize(std::min(fontSize, std::max(32, style.textSizes.small - 4)));
    if (bold)
        text->SetFontStyle(engine::FontStyle::Bold);
    return text;
}

// Puts the icon, name and amount of an item widget into `root` (of `size`) and hands them to the widget.
void AddItemParts(UIManagedItem& widget, engine::GameObject* root, engine::Vector2 size, UIPanelKit::ItemLayout layout,
                  bool withName, engine::Color ink) {
    const UIStyle& style = UIStyle::Shipped();
    engine::GameObject* icon = nullptr;
    engine::GameObject* name = nullptr;
    engine::GameObject* amount = nullptr;
    engine::TextAnchor amountAlignment = engine::TextAnchor::MiddleCenter;
    engine::TextAnchor nameAlignment = engine::TextAnchor::MiddleCenter;
    // Stacked parts are fractions of the height, so they need no size: with a name the icon takes
    // the top 55%, the name the next 23% and the amount the last 22%; without one the split is 70%
    // to 30%.
    if (layout == UIPanelKit::ItemLayout::Stacked) {
        const float iconBottom = withName ? 0.45f : 0.3f;
        icon = CreatePart("Icon", root, {0.0f, iconBottom}, {1.0f, 1.0f});
        if (withName)
            name = CreatePart("Name", root, {0.0f, 0.22f}, {1.0f, iconBottom});
        amount = CreatePart("Amount", root, {0.0f, 0.0f}, {1.0f, withName ? 0.22f : 0.3f});
    } else {
        // The inline icon is a square as wide as the box is high. Its anchors span the height but
        // have no width, so size.y supplies the width and must match the real height of root. A
        // box 96 high puts the texts at 96 + 12 = 108 from the left.
        const float side = size.y;
        const float gap = 12.0f;
        icon = CreatePart("Icon", root, {0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {side, 0.0f});
        if (withName) {
            name = CreatePart("Name", root, {0.0f, 0.5f}, {1.0f, 1.0f}, {side + gap, 0.0f});
            amount = CreatePart("Amount", root, {0.0f, 0.0f}, {1.0f, 0.5f}, {side + gap, 0.0f});
        } else {
            amount = CreatePart("Amount", root, {0.0f, 0.0f}, {1.0f, 1.0f}, {side + gap, 0.0f});
        }
        amountAlignment = engine::TextAnchor::MiddleLeft;
        nameAlignment = engine::TextAnchor::MiddleLeft;
    }
    engine::Image* iconImage = WidgetFactory::AddImage(*icon, engine::Color::White());
    // Keeps a picture that is not square from being stretched to the box, and leaves the pointer
    // to whatever lies beneath the icon.
    iconImage->SetPreserveAspect(true);
    iconImage->SetRaycastTarget(false);
    widget.icon = iconImage;
    // Without a name the widget's txtName is left as it was; the icon and amount are assigned for
    // both layouts.
    if (name != nullptr)
        widget.txtName = AddFittedText(*name, style.textSizes.small, nameAlignment, ink, false);
    widget.txtAmount = AddFittedText(*amount, style.textSizes.number, amountAlignment, ink, true);
}

// Shared body of CreateItem and CreateItemButton. The widget component sits on the root in both
// cases; only the parent of its parts changes, from the root itself to an inset child when there
// is a card.
template <class Widget>
Widget* CreateItemWidget(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                         engine::Vector2 position, UIPanelKit::ItemLayout layout, bool withName, bool asButton) {
    const UIStyle& style = UIStyle::Shipped();
    // Declared before the first component is added and held until return, so the widget wakes with
    // its icon, texts and button already assigned.
    engine::SpawnBatch batch;
    engine::GameObject* root = WidgetFactory::CreateCentred(name, parent, size, position);
    engine::Button* button = nullptr;
    engine::GameObject* content = root;
    engine::Vector2 contentSize = size;
    if (asButton) {
        engine::Image* card = WidgetFactory::AddImage(*root, style.colors.card, style.sprites.card);
        button = root->AddComponent<engine::Button>();
        button->SetTargetGraphic(card);
        const float inset = 12.0f;
        content = CreatePart("Content", root, {0.0f, 0.0f}, {1.0f, 1.0f}, {inset, inset}, {-inset, -inset});
        // Repeats the inset as a size, because AddItemParts takes the inline icon's width from it:
        // a 300 x 120 card leaves 276 x 96, so the icon is 96 wide.
        contentSize = {size.x - 2.0f * inset, size.y - 2.0f * inset};
    }
    auto* widget = root->AddComponent<Widget>();
    AddItemParts(*widget, content, contentSize, layout, withName, style.colors.ink);
    // Compiled only for a Widget that has a btn member, which lets one template serve types
    // without it. Such a type needs asButton, otherwise btn is set to null.
    if constexpr (requires { widget->btn; })
        widget->btn = button;
    return widget;
}

} // namespace

// Opens no batch of its own: the caller's batch has to cover both this call and the adding of the
// panel component to the root.
UIPanelKit::Window UIPanelKit::CreateWindow(engine::GameObject* canvas, const std::string& name, engine::Vector2 size,
                                            const Vantor::Localization::LocalizationData& title) {
    const UIStyle& style = UIStyle::Shipped();
    Window window;
    window.root = WidgetFactory::CreateStretched(name, canvas);
    // Still a raycast target, unlike the ribbon below, so the backdrop takes taps outside the
    // frame instead of letting them reach what is behind.
    WidgetFactory::AddImage(*window.root, style.colors.backdrop);
    Vantor::UI::PanelAnimation::Attach(*window.root);

    window.frame = WidgetFactory::CreateCentred("Frame", window.root, size);
    WidgetFactory::AddImage(*window.frame, style.colors.panel, style.sprites.window);

    const float margin = style.margins.panel;
    constexpr float ribbonInset = 16.0f;
    // Both anchors lie on the frame's top edge, so the vertical offsets count down from it: from
    // -8 to -140 + 8 = -132, a ribbon 124 high inside the 140 title bar and 16 in from each side.
    engine::GameObject* ribbon =
        CreatePart("Ribbon", window.frame, {0.0f, 1.0f}, {1.0f, 1.0f},
                   {ribbonInset, -TitleBarHeight + ribbonInset * 0.5f}, {-ribbonInset, -ribbonInset * 0.5f});
    WidgetFactory::AddImage(*ribbon, style.colors.ribbon, style.sprites.ribbon)->SetRaycastTarget(false);
    engine::GameObject* bar = WidgetFactory::CreateWidget("Title", window.frame);
    auto& barRect = engine::RectTransform::Ensure(*bar);
    // With anchors stretched across the frame, the size delta is added to the frame's width
    // instead of being the width. With a margin of 40, say, it is -2 * (40 + 170) = -420, so a
    // frame 1000 wide leaves 580 for the title. The pivot on the top edge makes the bar hang down
    // from there.
    barRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    barRect.SetPivot({0.5f, 1.0f});
    // Room on both sides for the close button, so a long title stays centred and clear of it.
    barRect.SetSizeDelta({-2.0f * (margin + CloseButtonSize.x), TitleBarHeight});
    barRect.SetAnchoredPosition({0.0f, 0.0f});
    window.title =
        AddFittedText(*bar, style.textSizes.title, engine::TextAnchor::MiddleCenter, engine::Color::White(), true);
    // A window whose panel writes its own title (a row's name) starts untitled.
    UILocalizedText::Attach(*window.title, title);

    // Measured from the frame's centre, as CreateButton expects. For a 1000 x 1600 frame and a
    // margin of 40, x is 500 - 20 - 85 = 395 and y is 800 - 10 - 60 = 730, which is the middle of
    // the title bar.
    const engine::Vector2 closeAt{size.x * 0.5f - margin * 0.5f - CloseButtonSize.x * 0.5f,
                                  size.y * 0.5f - (TitleBarHeight - CloseButtonSize.y) * 0.5f -
                                      CloseButtonSize.y * 0.5f};
    window.close = CreateButton(window.frame, "Close", CloseButtonSize, closeAt,
                                {Vantor::Localization::LocalizationTable::UI, "Popup/Close"}, ButtonKind::Close);

    window.body = WidgetFactory::CreateWidget("Body", window.frame);
    auto& bodyRect = engine::RectTransform::Ensure(*window.body);
    bodyRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // The margin applies to the sides and the bottom, while the top stops right under the title
    // bar: a frame 1600 high with a margin of 40 gives a body of 1600 - 40 - 140 = 1420.
    bodyRect.SetOffsetMin({margin, margin});
    bodyRect.SetOffsetMax({-margin, -TitleBarHeight});
    return window;
}

void UIPanelKit::AttachClose(const Window& window, Vantor::UI::UIPanel& panel) {
    // Appends to the panel's list and replaces nothing, so close buttons the panel already has
    // stay, and a second call would list this one twice.
    panel.closeButtons.emplace_back(window.close);
}

std::vector<engine::GameObject*> UIPanelKit::CreateGridRow(engine::GameObject* parent, int count,
                                                           engine::Vector2 cellSize, float spacing) {
    std::vector<engine::GameObject*> cells;
    // There is one gap fewer than there are cells; the check keeps an empty row from getting a
    // width of minus one gap. Three cells of 200 with a spacing of 20 span 640 and have their
    // centres at -220, 0 and 220.
    const float width = count * cellSize.x + (count > 0 ? (count - 1) * spacing : 0.0f);
    for (int i = 0; i < count; ++i) {
        const float x = -width * 0.5f + cellSize.x * 0.5f + i * (cellSize.x + spacing);
        cells.push_back(WidgetFactory::CreateCentred("Cell " + std::to_string(i), parent, cellSize, {x, 0.0f}));
    }
    return cells;
}

UIPanelKit::TabRow UIPanelKit::CreateTabRow(engine::GameObject* parent,
                                            const std::vector<Vantor::Localization::LocalizationData>& labels,
                                            engine::Vector2 tabSize, float spacing, engine::Vector2 position) {
    const UIStyle& style = UIStyle::Shipped();
    engine::SpawnBatch batch;
    TabRow row;
    const int count = static_cast<int>(labels.size());
    const float width = count * tabSize.x + (count > 0 ? (count - 1) * spacing : 0.0f);
    row.root = WidgetFactory::CreateCentred("Tabs", parent, {width, tabSize.y}, position);
    row.group = row.root->AddComponent<engine::ToggleGroup>();
    // A tap on the tab that is already on leaves it on, so one page is always chosen once the row
    // has tabs.
    row.group->SetAllowSwitchOff(false);
    for (int i = 0; i < count; ++i) {
        // Same placing as in CreateGridRow, but relative to the row's own root, which is exactly
        // as wide as all tabs and gaps together.
        const float x = -width * 0.5f + tabSize.x * 0.5f + i * (tabSize.x + spacing);
        engine::GameObject* tab =
            WidgetFactory::CreateCentred("Tab " + std::to_string(i), row.root, tabSize, {x, 0.0f});
        engine::Image* background = WidgetFactory::AddImage(*tab, style.colors.tab, style.sprites.tab);
        // The lit look is a separate picture over the tab's background, which the toggle shows
        // while it is on; the background remains the graphic for its press states.
        engine::GameObject* on = WidgetFactory::CreateStretched("On", tab);
        engine::Image* onImage = WidgetFactory::AddImage(*on, style.colors.tabOn, style.sprites.tab);
        onImage->SetRaycastTarget(false);
        const float inset = 12.0f;
        engine::GameObject* label = CreatePart("Label", tab, {0.0f, 0.0f}, {1.0f, 1.0f}, {inset, 0.0f}, {-inset, 0.0f});
        engine::Text* text =
            AddFittedText(*label, style.textSizes.body, engine::TextAnchor::MiddleCenter, style.colors.ink, true);
        UILocalizedText::Attach(*text, labels[static_cast<std::size_t>(i)]);

        auto* toggle = tab->AddComponent<engine::Toggle>();
        toggle->SetTargetGraphic(background);
        toggle->SetGraphic(onImage);
        // The state is set before the toggle joins the group, so the group never meets two tabs
        // that are on. No change event is raised for it: a listener hears nothing until the first
        // switch.
        toggle->SetIsOnWithoutNotify(i == 0);
        toggle->SetGroup(row.group);
        // The three lists grow together, so the same index means the same tab in tabs, labels and
        // badges, in the order of the labels given.
        row.tabs.push_back(toggle);
        row.labels.push_back(text);
        row.badges.push_back(CreateBadge(tab));
    }
    return row;
}

engine::GameObject* UIPanelKit::CreateBadge(engine::GameObject* parent) {
    const UIStyle& style = UIStyle::Shipped();
    constexpr float side = 48.0f;
    engine::GameObject* badge = WidgetFactory::CreateWidget("Badge", parent);
    auto& rect = engine::RectTransform::Ensure(*badge);
    // Both anchors are the parent's top right corner and the pivot is the badge's centre. The
    // centre lies 48 * 0.35 = 16.8 inside the corner, so the badge sticks out by 24 - 16.8 = 7.2
    // on both edges.
    rect.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({side, side});
    rect.SetAnchoredPosition({-side * 0.35f, -side * 0.35f});
    // The badge lets the pointer through, so a tap on it still reaches the control it marks.
    WidgetFactory::AddImage(*badge, style.colors.badge, style.sprites.badge)->SetRaycastTarget(false);
    badge->SetActive(false);
    return badge;
}

UIManagedItem* UIPanelKit::CreateItem(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                                      engine::Vector2 position, ItemLayout layout, bool withName) {
    // Without a card there is no inset: the parts fill the whole of size.
    return CreateItemWidget<UIManagedItem>(parent, name, size, position, layout, withName, false);
}

UIManagedItemButton* UIPanelKit::CreateItemButton(engine::GameObject* parent, const std::string& name,
                                                  engine::Vector2 size, engine::Vector2 position, ItemLayout layout,
                                                  bool withName) {
    return CreateItemWidget<UIManagedItemButton>(parent, name, size, position, layout, withName, true);
}

UIPanelKit::PriceRow UIPanelKit::CreatePriceRow(engine::GameObject* parent, const std::string& name,
                                                engine::Vector2 size, engine::Vector2 position,
                                                const Vantor::Localization::LocalizationData& action,
                                                bool holdToRepeat) {
    const UIStyle& style = UIStyle::Shipped();
    engine::SpawnBatch batch;
    PriceRow row;
    row.root = WidgetFactory::CreateCentred(name, parent, size, position);
    engine::Image* background = WidgetFactory::AddImage(*row.root, style.colors.okButton, style.sprites.button);

    const float inset = 16.0f;
    const bool hasAction = !action.IsEmpty();
    // The action takes the left 45% of the row. With an empty action the split is 0, the price
    // takes the full width and row.action stays null, so callers must check it.
    const float split = hasAction ? 0.45f : 0.0f;
    if (hasAction) {
        engine::GameObject* actionObject =
            CreatePart("Action", row.root, {0.0f, 0.0f}, {split, 1.0f}, {inset, inset}, {-inset * 0.5f, -inset});
        row.action = AddFittedText(*actionObject, style.textSizes.button, engine::TextAnchor::MiddleCenter,
                                   engine::Color::White(), true);
        UILocalizedText::Attach(*row.action, action);
    }
    // The price sits on a light chip, so that its red stays readable on the button's colour.
    engine::GameObject* chip = CreatePart("Price", row.root, {split, 0.0f}, {1.0f, 1.0f},
                                          {hasAction ? inset * 0.5f : inset, inset}, {-inset, -inset});
    WidgetFactory::AddImage(*chip, style.colors.panel, style.sprites.chip)->SetRaycastTarget(false);
    engine::GameObject* priceParts =
        CreatePart("Item", chip, {0.0f, 0.0f}, {1.0f, 1.0f}, {12.0f, 6.0f}, {-12.0f, -6.0f});

    row.price = row.root->AddComponent<UIPriceButton>();
    // Follows the offsets above: twice the chip's inset, then 24 and 12 for the 12 and 6 left on
    // each side inside the chip. A row 120 high gives 120 - 32 - 12 = 76, the side of the square
    // icon; change these numbers together with the offsets.
    const engine::Vector2 partsSize{size.x * (1.0f - split) - 2.0f * inset - 24.0f, size.y - 2.0f * inset - 12.0f};
    AddItemParts(*row.price, priceParts, partsSize, ItemLayout::Inline, false, style.colors.ink);
    // Exactly one of autoBtn and btn is assigned, and either way the row's background is the
    // graphic that button tints.
    if (holdToRepeat) {
        auto* autoButton = row.root->AddComponent<Vantor::UI::UIAutoClickButton>();
        autoButton->colors.targetGraphic = background;
        row.price->autoBtn = autoButton;
    } else {
        auto* button = row.root->AddComponent<engine::Button>();
        button->SetTargetGraphic(background);
        row.price->btn = button;
    }

    // One line of small text with half a line to spare. The pivot is on the note's top edge, so it
    // hangs 8 units below the row, outside the row's size: at a small size of 36 it needs 54 + 8 =
    // 62 units free underneath.
    const float noteHeight = style.textSizes.small * 1.5f;
    engine::GameObject* note = WidgetFactory::CreateWidget("Note", row.root);
    auto& noteRect = engine::RectTransform::Ensure(*note);
    noteRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    noteRect.SetPivot({0.5f, 1.0f});
    noteRect.SetSizeDelta({0.0f, noteHeight});
    noteRect.SetAnchoredPosition({0.0f, -8.0f});
    row.note =
        AddFittedText(*note, style.textSizes.small, engine::TextAnchor::MiddleCenter, style.colors.insufficient, false);
    return row;
}

UIClickArea* UIPanelKit::CreateClickArea(engine::GameObject* parent, const std::string& name) {
    engine::SpawnBatch batch;
    engine::GameObject* object = WidgetFactory::CreateStretched(name, parent);
    // Drawn clear: the picture only gives the event system something to hit.
    WidgetFactory::AddImage(*object, engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
    return object->AddComponent<UIClickArea>();
}

// Each call adds one more handler and keeps no token to remove it by, so call it once per row. A
// row without a price or a note is left alone.
void UIPanelKit::ShowShortfall(const PriceRow& row) {
    if (row.price == nullptr || row.note == nullptr)
        return;
    engine::Handle<engine::Text> note = row.note;
    UIPriceButton* price = row.price;
    // The note is a child of the button, so the event and the handle go away together.
    row.price->onUpdateAvailable.Subscribe([note, price](bool /*available*/) {
        // The handle is checked before the raw price pointer is used; as both belong to the same
        // row, a live note vouches for the price.
        engine::Text* text = note.Get();
        if (text == nullptr)
            return;
        const AppDataManager* data = AppDataManager::Instance();
        // Zero or less means nothing is missing and clears the note, as does the lack of loaded
        // tables. A price of 1,500 against 300 in hand leaves 1,200 to show.
        const std::int64_t missing = price->InsufficientAmount();
        text->SetText(missing > 0 && data != nullptr && data->Tables() != nullptr
                          ? data->Tables()->LocalData().Insufficient(missing)
                          : std::string());
    });
    // Comes after the subscription, so the handler is in place for this update.
    row.price->UpdateAvailable();
}

UIPanelKit::Counter UIPanelKit::CreateCounter(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                                              engine::Vector2 position, bool withPlus) {
    const UIStyle& style = UIStyle::Shipped();
    engine::SpawnBatch batch;
    Counter counter;
    counter.root = WidgetFactory::CreateCentred(name, parent, size, position);
    WidgetFactory::AddImage(*counter.root, style.colors.card, style.sprites.pill)->SetRaycastTarget(false);
    const float inset = 8.0f;
    // The plus is a square as high as the pill less its insets, 80 - 16 = 64 in a pill 80 high.
    // The item then ends 8 + 64 + 8 = 80 before the right edge, which keeps a long amount off the
    // plus.
    const float plusSide = withPlus ? size.y - 2.0f * inset : 0.0f;
    engine::GameObject* parts = CreatePart("Item", counter.root, {0.0f, 0.0f}, {1.0f, 1.0f}, {inset, inset},
                                           {-inset - (withPlus ? plusSide + inset : 0.0f), -inset});
    counter.item = counter.root->AddComponent<UIReactedItem>();
    // The three insets are those left of the item, between item and plus, and right of the plus:
    // 300 - 24 - 64 = 212 for a pill 300 wide.
    AddItemParts(*counter.item, parts, {size.x - 3.0f * inset - plusSide, size.y - 2.0f * inset}, ItemLayout::Inline,
                 false, style.colors.ink);
    if (withPlus) {
        engine::GameObject* plus = WidgetFactory::CreateCentred("Plus", counter.root, {plusSide, plusSide},
                                                                {size.x * 0.5f - inset - plusSide * 0.5f, 0.0f});
        engine::Image* picture = WidgetFactory::AddImage(*plus, engine::Color::White(), style.sprites.plus);
        // The pill itself takes no pointer, so only the plus can be tapped; without it
        // counter.plus stays null.
        counter.plus = plus->AddComponent<engine::Button>();
        counter.plus->SetTargetGraphic(picture);
    }
    return counter;
}

engine::Button* UIPanelKit::CreateButton(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                                         engine::Vector2 position, const Vantor::Localization::LocalizationData& label,
                                         ButtonKind kind, engine::Text** labelOut) {
    const UIStyle& style = UIStyle::Shipped();
    engine::Color colour = style.colors.okButton;
    // Main keeps the colour set above; a new kind without a case would get it too.
    switch (kind) {
    case ButtonKind::Main:
        break;
    case ButtonKind::Second:
        colour = style.colors.secondButton;
        break;
    case ButtonKind::Danger:
        colour = style.colors.dangerButton;
        break;
    case ButtonKind::Close:
        colour = style.colors.cancelButton;
        break;
    }
    engine::SpawnBatch batch;
    engine::GameObject* object = WidgetFactory::CreateCentred(name, parent, size, position);
    engine::Image* background = WidgetFactory::AddImage(*object, colour, style.sprites.button);
    auto* button = object->AddComponent<engine::Button>();
    button->SetTargetGraphic(background);
    const float inset = 16.0f;
    // The inset is 16 below but 8 above, which lifts the label 4 units over the button's middle.
    engine::GameObject* labelObject =
        CreatePart("Label", object, {0.0f, 0.0f}, {1.0f, 1.0f}, {inset, inset}, {-inset, -inset * 0.5f});
    const int fontSize = kind == ButtonKind::Close ? style.textSizes.body : style.textSizes.button;
    engine::Text* text =
        AddFittedText(*labelObject, fontSize, engine::TextAnchor::MiddleCenter, engine::Color::White(), true);
    // A button whose label its panel writes later (an amount, a countdown) starts blank.
    UILocalizedText::Attach(*text, label);
    // Optional: a caller that will rewrite the label passes a pointer to receive it, others leave
    // it null.
    if (labelOut != nullptr)
        *labelOut = text;
    return button;
}
