/*
 * Builds the main play panel and its two popups in code: each helper creates one group of widgets
 * under a root, adds the component that drives it, fills that component's fields and stores it on
 * the panel. Nothing here reacts to play; the components do that later through the handles set
 * here. The order of the build calls matters, because later siblings are drawn over earlier ones.
 * All three roots are left inactive for their owner to open. The key lists at the end have to be
 * kept in step with the texts and pictures named in the helpers.
 */
#include "game/ui/UIPlayMainPanelBuilder.h"

#include "game/data/AppDataManager.h"
#include "game/ui/UIManagedItem.h"
#include "game/ui/UIMiniMapPoint.h"
#include "game/ui/UIPanelKit.h"
#include "game/ui/UIPlayMainPanel.h"
#include "game/ui/UIPriceButton.h"
#include "game/ui/UIReactedItem.h"
#include "game/ui/UIReconnectionRewardPopup.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UIText.h"
#include "game/ui/UIVersionText.h"
#include "game/ui/tutorial/UITutorialTargets.h"

#include "engine/animation/Animator.h"
#include "engine/core/SpawnBatch.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/UI/UIGuage.h"
#include "vantor/UI/UISwitchImage.h"
#include "vantor/UI/WidgetFactory.h"

#include <iterator>
#include <string>

using Vantor::Localization::LocalizationData;
using Vantor::Localization::LocalizationTable;
using Vantor::UI::WidgetFactory;

namespace {

// The area's own name entry, as its row names it; the point redraws the name from the row when it shows.
LocalizationData AreaName(Managed::AreaCode area) {
    // The enum's number is the row's key: an area whose code is 3 gives "Area/3/Name". Renumbering
    // the enum would therefore point at other rows.
    return LocalizationData(LocalizationTable::Model, "Area/" + std::to_string(static_cast<int>(area)) + "/Name");
}

const UIStyle& Style() {
    return UIStyle::Shipped();
}

// A round icon button (`sprite`) of `side` with its label under it and a badge at its corner when asked.
struct IconButton {
    engine::Button* button = nullptr;
    engine::Image* image = nullptr;
    // Null when no label key was given.
    engine::Text* label = nullptr;
    // Null when no badge was asked for; callers pass it on as it is, which leaves the mark's
    // handle empty.
    engine::GameObject* badge = nullptr;
};

constexpr float kIconSide = 150.0f;
constexpr float kLabelHeight = 44.0f;

// The caption hangs outside the button's square, so callers must leave room below it. With the
// default side of 150 the caption is 210 wide and centred at y = -75 - 24 = -99, so it covers -77
// to -121, starting 2 units under the picture.
IconButton CreateIconButton(engine::GameObject* parent, const std::string& name, engine::Vector2 position,
                            const char* sprite, const char* labelKey, bool withBadge, float side = kIconSide) {
    IconButton made;
    made.button = WidgetFactory::CreateButton(name, parent, {side, side}, position, engine::Color::White(),
                                              Style().textSizes.body);
    // Relies on CreateButton putting its image on the button's own object; the picture is swapped
    // on that image, so it stays the button's touch area.
    made.image = made.button->gameObject().GetComponent<engine::Image>();
    made.image->SetSprite(sprite);
    // The picture carries the button; its own label under it names it.
    if (engine::GameObject* inner =
            made.button->gameObject().Children().empty() ? nullptr : made.button->gameObject().Children().front())
        inner->SetActive(false);
    // The button's inner child is switched off above, before the caption and badge are added. Were
    // they added first, the front child could be the new caption whenever the button came without
    // a child of its own.
    if (labelKey != nullptr) {
        engine::GameObject* labelObject = WidgetFactory::CreateCentred(
            "Caption", &made.button->gameObject(), {side + 60.0f, kLabelHeight}, {0.0f, -side * 0.5f - 24.0f});
        made.label = WidgetFactory::AddText(*labelObject, 34, engine::TextAnchor::MiddleCenter, Style().colors.ink);
        made.label->SetFontStyle(engine::FontStyle::Bold);
        // The text may shrink only from 34 to 32, so a long translation depends on the 60 units of
        // extra width rather than on a smaller font.
        made.label->SetResizeTextForBestFit(true);
        made.label->SetResizeTextMinSize(32);
        made.label->SetResizeTextMaxSize(34);
        made.label->SetText(UIText(labelKey).GetLocalizedString());
    }
    if (withBadge)
        made.badge = UIPanelKit::CreateBadge(&made.button->gameObject());
    return made;
}

// Text shrinks from fontSize down to 32 to fit its box. Pass at least 32, or the upper limit falls
// below the lower one.
engine::Text* CreateLabel(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                          engine::Vector2 position, int fontSize, engine::TextAnchor anchor, engine::Color color) {
    engine::GameObject* object = WidgetFactory::CreateCentred(name, parent, size, position);
    engine::Text* text = WidgetFactory::AddText(*object, fontSize, anchor, color);
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMinSize(32);
    text->SetResizeTextMaxSize(fontSize);
    return text;
}

// A card of the panel's colour that the pointer passes through, so the world under it can still be touched where the
// card is only a frame for other widgets.
engine::GameObject* CreateCard(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                               engine::Vector2 position, bool blocksPointer) {
    engine::GameObject* card = WidgetFactory::CreateCentred(name, parent, size, position);
    WidgetFactory::AddImage(*card, Style().colors.panel, Style().sprites.card)->SetRaycastTarget(blocksPointer);
    return card;
}

engine::Button* CreateTextButton(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                                 engine::Vector2 position, UIPanelKit::ButtonKind kind, const char* labelKey) {
    return UIPanelKit::CreateButton(parent, name, size, position, UIText(labelKey), kind);
}

// The card spans 235 to each side of its centre. The icon takes -215 to -65 and the two text rows
// take -55 to 225, which leaves 10 between them and 10 at the right edge; widening one part means
// moving the other.
void BuildUserHud(engine::GameObject* root, UIPlayMainPanel& panel) {
    engine::GameObject* object = CreateCard(root, "User", {470.0f, 190.0f}, {-285.0f, 965.0f}, false);
    auto* hud = object->AddComponent<UIUserHUD>();
    engine::GameObject* iconObject = WidgetFactory::CreateCentred("Icon", object, {150.0f, 150.0f}, {-140.0f, 0.0f});
    hud->icon = WidgetFactory::AddImage(*iconObject, engine::Color::White());
    hud->icon->SetRaycastTarget(false);
    hud->txtNickname = CreateLabel(object, "Nickname", {280.0f, 70.0f}, {85.0f, 45.0f}, Style().textSizes.body,
                                   engine::TextAnchor::MiddleLeft, Style().colors.ink);
    // CreateCounter returns more than the widget; the HUD needs just its item to write values
    // into.
    hud->uiExp = UIPanelKit::CreateCounter(object, "Exp", {280.0f, 80.0f}, {85.0f, -40.0f}).item;
    panel.user = hud;
}

// The two counters are stacked with a 10 unit gap: the coin covers y 5 to 105 and the area
// currency -110 to -10. The upper one stays the same currency, while UIPlayMainPanel::OnUpdateArea
// switches the lower one with the area.
void BuildPropertyHud(engine::GameObject* root, UIPlayMainPanel& panel) {
    engine::GameObject* object = WidgetFactory::CreateCentred("Property", root, {400.0f, 230.0f}, {320.0f, 965.0f});
    auto* hud = object->AddComponent<UIPropertyHUD>();
    hud->mainCurrency = UIPanelKit::CreateCounter(object, "Coin", {380.0f, 100.0f}, {0.0f, 55.0f}).item;
    hud->areaCurrency = UIPanelKit::CreateCounter(object, "AreaCurrency", {380.0f, 100.0f}, {0.0f, -60.0f}).item;
    panel.property = hud;
}

// Buttons in a column stand 210 apart. A 150 picture with its caption reaches 121 below its centre
// and the next picture starts 135 below, so 14 units stay free. The dropdown's button at y = 100
// continues the right column by the same step.
void BuildSideButtons(engine::GameObject* root, UIPlayMainPanel& panel) {
    panel.mapButton = CreateIconButton(root, "Map", {455.0f, 730.0f}, "ui/main/map", "Main/Button/Map", false).button;
    panel.store = CreateIconButton(root, "Store", {455.0f, 520.0f}, "ui/main/store", "Main/Button/Store", false).button;
    // Mail keeps its button and badge in two separate panel fields, unlike collection and quest,
    // which pair them in a Menu.
    const IconButton mail = CreateIconButton(root, "Mail", {455.0f, 310.0f}, "ui/main/mail", "Main/Button/Mail", true);
    panel.mailButton = mail.button;
    panel.mailMark = mail.badge;

    const IconButton collection =
        CreateIconButton(root, "Collection", {-440.0f, 730.0f}, "ui/main/collection", "Main/Button/Collection", true);
    panel.collection = {collection.button, collection.badge};
    const IconButton quest =
        CreateIconButton(root, "Quest", {-440.0f, 520.0f}, "ui/main/quest", "Main/Button/Quest", true);
    panel.quest = {quest.button, quest.badge};
}

// The component sits on the holder and not on the button, so the button can be hidden without
// switching off the object that carries the component.
void BuildReconnectionReward(engine::GameObject* root, UIPlayMainPanel& panel) {
    engine::GameObject* holder = WidgetFactory::CreateCentred("ComeBack", root, {200.0f, 230.0f}, {-440.0f, 300.0f});
    auto* widget = holder->AddComponent<UIReconnectionReward>();
    // No caption is asked for, because the timer plate below takes its place under the picture.
    const IconButton button = CreateIconButton(holder, "Button", {0.0f, 30.0f}, "ui/main/comeback", nullptr, false);
    widget->btn = button.button;
    engine::GameObject* timerBack =
        WidgetFactory::CreateCentred("Timer", &button.button->gameObject(), {170.0f, 56.0f}, {0.0f, -100.0f});
    // The plate is a child of the button and lies partly over its picture, so it is kept from
    // being a touch target of its own.
    WidgetFactory::AddImage(*timerBack, Style().colors.okButton)->SetRaycastTarget(false);
    widget->txtTimer = CreateLabel(timerBack, "Text", {160.0f, 52.0f}, {}, 36, engine::TextAnchor::MiddleCenter,
                                   engine::Color::White());
    widget->localTimeOut = UIText("Main/ComeBack/Ready");
    panel.reconnectionReward = widget;
}

// The toggle and the folding content are siblings under the holder, so scaling the content leaves
// the button at its size. The content holds eight entries, six kept as menu fields and two handed
// over as plain link buttons.
void BuildDropdownMenu(engine::GameObject* root, UIPlayMainPanel& panel) {
    engine::GameObject* holder = WidgetFactory::CreateCentred("DropdownMenu", root, {200.0f, 200.0f}, {455.0f, 100.0f});
    auto* menu = holder->AddComponent<UIMainDropdownMenu>();
    const IconButton toggle = CreateIconButton(holder, "Button", {}, "ui/main/menu", "Main/Button/Menu", true);
    menu->btn = toggle.button;
    menu->goNotificationMark = toggle.badge;
    auto* switchImage = holder->AddComponent<Vantor::UI::UISwitchImage>();
    switchImage->img = toggle.image;
    switchImage->spriteOn = "ui/main/menu_open";
    // The closed picture has to match the one the toggle was created with, or the button would
    // change its look the first time the switch is applied.
    switchImage->spriteOff = "ui/main/menu";
    menu->uiSwitchImage = switchImage;
    menu->mode = UISwitchMenu::Mode::Scale;

    // Folds out to the left of its button: two columns of four, anchored at the top right corner.
    constexpr float cellW = 190.0f, cellH = 215.0f, pad = 20.0f;
    // Works out to 420 by 900 with these numbers: two cells of 190 and four of 215, plus 20 of
    // padding on each side.
    const engine::Vector2 size{2 * cellW + 2 * pad, 4 * cellH + 2 * pad};
    engine::GameObject* content = WidgetFactory::CreateWidget("Content", holder);
    auto& rect = engine::RectTransform::Ensure(*content);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The pivot is also the point the content scales from, so it unfolds from the corner nearest
    // its button.
    rect.SetPivot({1.0f, 1.0f});
    rect.SetSizeDelta(size);
    // Puts the right edge 75 + 16 = 91 left of the button's centre, which is a gap of 16, and the
    // top edge level with the top of the picture.
    rect.SetAnchoredPosition({-kIconSide * 0.5f - 16.0f, kIconSide * 0.5f});
    WidgetFactory::AddImage(*content, Style().colors.panel);
    menu->trSwitch = &rect;

    // Gives the centre of a cell measured from the centre of the content, filled left to right and
    // then down. Index 0 lands at (-95, 342.5) and index 7 at (95, -302.5). The last 20 lifts the
    // icon to make room for its caption: a 130 icon then reaches 85 above the cell's centre and
    // its caption 91 below.
    auto cell = [&](int index) {
        const int column = index % 2, row = index / 2;
        return engine::Vector2{-size.x * 0.5f + pad + cellW * (column + 0.5f),
                               size.y * 0.5f - pad - cellH * (row + 0.5f) + 20.0f};
    };
    struct Entry {
        const char* name;
        const char* sprite;
        const char* label;
        UIMainDropdownMenu::Menu* menu;
    };
    // Locals that let the two links go through the same loop as the rest; only their buttons are
    // kept afterwards. They must be declared before the table, which holds their addresses.
    UIMainDropdownMenu::Menu link1, link2;
    const Entry entries[] = {
        {"Pass", "ui/main/pass", "Main/Menu/Pass", &menu->pass},
        {"Social", "ui/main/social", "Main/Menu/Social", &menu->social},
        {"DailyBonus", "ui/main/dailybonus", "Main/Menu/DailyBonus", &menu->dailyBonus},
        {"Inventory", "ui/main/inventory", "Main/Menu/Inventory", &menu->inventory},
        {"Option", "ui/main/option", "Main/Menu/Option", &menu->option},
        {"Link1", "ui/main/link_1", "Main/Menu/Link1", &link1},
        {"Link2", "ui/main/link_2", "Main/Menu/Link2", &link2},
        {"Dev", "ui/main/dev", "Main/Menu/Dev", &menu->dev},
    };
    int index = 0;
    for (const Entry& entry : entries) {
        // The position in the table decides the cell, so reordering entries moves the buttons.
        // Each entry gets a badge, and the button and badge are written through the pointer into
        // the menu's own field.
        const IconButton made =
            CreateIconButton(content, entry.name, cell(index++), entry.sprite, entry.label, true, 130.0f);
        *entry.menu = {made.button, made.badge};
    }
    // Has to follow the loop, since the link buttons are empty until it has run.
    menu->orbelBtn1 = link1.btn;
    menu->orbelBtn2 = link2.btn;
    // The menu receives no handle to the links' badges, so nothing could turn them off later; they
    // are hidden here for good.
    if (engine::GameObject* badge = link1.goMark.Get())
        badge->SetActive(false);
    if (engine::GameObject* badge = link2.goMark.Get())
        badge->SetActive(false);
    panel.dropdownMenu = menu;
}

// Follows the same holder, toggle and content arrangement as the dropdown, but opens upwards
// because the button stands near the foot of the screen.
void BuildItemMenu(engine::GameObject* root, UIPlayMainPanel& panel) {
    engine::GameObject* holder = WidgetFactory::CreateCentred("ItemMenu", root, {200.0f, 200.0f}, {430.0f, -900.0f});
    auto* menu = holder->AddComponent<UIMainItemMenu>();
    const IconButton toggle =
        CreateIconButton(holder, "Button", {}, "ui/main/items", "Main/Button/Items", true, 170.0f);
    menu->btn = toggle.button;
    menu->goNotificationMark = toggle.badge;
    auto* switchImage = holder->AddComponent<Vantor::UI::UISwitchImage>();
    switchImage->img = toggle.image;
    switchImage->spriteOn = "ui/main/items_open";
    switchImage->spriteOff = "ui/main/items";
    menu->uiSwitchImage = switchImage;
    menu->mode = UISwitchMenu::Mode::Scale;

    // Grows upwards from the button: one column of three.
    constexpr float cellH = 215.0f, pad = 20.0f;
    const engine::Vector2 size{190.0f + 2 * pad, 3 * cellH + 2 * pad};
    engine::GameObject* content = WidgetFactory::CreateWidget("Content", holder);
    auto& rect = engine::RectTransform::Ensure(*content);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // With the pivot at the middle of the bottom edge, the content scales up out of the side
    // facing the button.
    rect.SetPivot({0.5f, 0.0f});
    rect.SetSizeDelta(size);
    // The 85 is half of the 170 toggle, so the content's bottom edge sits 149 above the button's
    // centre and 64 above its picture. A change to the toggle's side needs this number changed
    // too.
    rect.SetAnchoredPosition({0.0f, 85.0f + kLabelHeight + 20.0f});
    WidgetFactory::AddImage(*content, Style().colors.panel);
    menu->trSwitch = &rect;

    struct Entry {
        const char* name;
        const char* sprite;
        const char* label;
        UIMainItemMenu::Menu* menu;
    };
    const Entry entries[] = {
        {"Staff", "ui/main/staff", "Main/Items/Staff", &menu->staff},
        {"Product", "ui/main/product", "Main/Items/Product", &menu->product},
        {"Facility", "ui/main/facility", "Main/Items/Facility", &menu->facility},
    };
    int row = 0;
    for (const Entry& entry : entries) {
        // Rows count from the bottom up, the opposite of the dropdown. With a content height of
        // 685, Staff sits at y = -195, Product at 20 and Facility at 235, so the first entry is
        // the one nearest the button.
        const float y = -size.y * 0.5f + pad + cellH * (row++ + 0.5f) + 20.0f;
        // Only the staff entry gets a badge; product and facility store an empty mark.
        const IconButton made = CreateIconButton(content, entry.name, {0.0f, y}, entry.sprite, entry.label,
                                                 entry.menu == &menu->staff, 130.0f);
        *entry.menu = {made.button, made.badge};
    }
    // The names the tutorial's steps point at (content/settings/DialogueViews.json).
    UITutorialTargets::Register("Main/ItemMenu", toggle.button);
    // Reads the field the loop above filled, so it cannot move ahead of it. The registered names
    // must match the ones the tutorial data uses, or a step finds no target.
    UITutorialTargets::Register("Main/ItemMenu/Product", menu->product.btn.Get());
    panel.itemMenu = menu;
}

// The two call buttons stand 120 to each side of the centre. Their pictures are 170 wide, but the
// captions are 230, which leaves 10 between the captions and fits the 480 holder.
void BuildCallMenu(engine::GameObject* root, UIPlayMainPanel& panel) {
    engine::GameObject* holder = WidgetFactory::CreateCentred("CallMenu", root, {480.0f, 260.0f}, {-300.0f, -900.0f});
    auto* menu = holder->AddComponent<UIMainCallMenu>();
    const IconButton manual =
        CreateIconButton(holder, "Manual", {-120.0f, 10.0f}, "ui/main/call_manual", "Main/Call/Manual", false, 170.0f);
    menu->btnManual = manual.button;
    UITutorialTargets::Register("Main/CallMenu/Manual", manual.button);
    menu->imgManual = manual.image;
    // Same picture as the button is created with, so the look before the first count and the
    // uncounted look agree.
    menu->sprNoCount = "ui/main/call_manual";
    menu->sprCounted = "ui/main/call_manual_counting";
    const IconButton ad =
        CreateIconButton(holder, "Ad", {120.0f, 10.0f}, "ui/main/call_ad", "Main/Call/Ad", false, 170.0f);
    menu->btnAd = ad.button;

    // The taps counted toward the next call fill a bar across the foot of the manual button.
    engine::GameObject* gaugeObject =
        WidgetFactory::CreateCentred("Gauge", &manual.button->gameObject(), {120.0f, 22.0f}, {0.0f, -52.0f});
    // The bar lies inside the manual button's picture, from y = -63 to -41 where the picture ends
    // at -85. Neither the bar nor its fill is a touch target, so taps there are left to the
    // button.
    WidgetFactory::AddImage(*gaugeObject, Style().colors.cancelButton)->SetRaycastTarget(false);
    engine::GameObject* fillObject = WidgetFactory::CreateStretched("Fill", gaugeObject);
    engine::Image* fill = WidgetFactory::AddImage(*fillObject, Style().colors.okButton);
    fill->SetRaycastTarget(false);
    // A filled image shows a share of its full width, so progress is drawn without resizing the
    // object, which stays stretched over the bar.
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    auto* gauge = gaugeObject->AddComponent<Vantor::UI::UIGuage>();
    gauge->imgGuage = fill;
    menu->guage = gauge;
    menu->localOverflowVisitors = UIText("Main/Call/Overflow");

    // Both buttons run the same controller but each has its own animator, so FocusCallMenu can
    // draw attention to one without moving the other.
    for (engine::Button* button : {manual.button, ad.button}) {
        auto* animator = button->gameObject().AddComponent<engine::Animator>();
        animator->SetController("CallFocus");
        if (button == manual.button)
            menu->animFocusManual = animator;
        else
            menu->animFocusAd = animator;
    }
    panel.callMenu = menu;
}

// The holder spans the full width but has no image, so touches between the arrows reach the world.
// The arrows cover 400 to 530 on each side, within the holder's half width of 540.
void BuildAreaMoveMenu(engine::GameObject* root, UIPlayMainPanel& panel) {
    engine::GameObject* holder = WidgetFactory::CreateCentred("AreaMove", root, {1080.0f, 200.0f}, {0.0f, -200.0f});
    auto* menu = holder->AddComponent<UIMainAreaMoveMenu>();
    menu->btnLeft =
        CreateIconButton(holder, "Left", {-465.0f, 0.0f}, "ui/main/arrow_left", nullptr, false, 130.0f).button;
    menu->btnRight =
        CreateIconButton(holder, "Right", {465.0f, 0.0f}, "ui/main/arrow_right", nullptr, false, 130.0f).button;
    panel.areaMoveMenu = menu;
}

// The component sits on a stretched holder while the card is a separate child stored as goView, so
// the card can be hidden on its own. The background comes from the caller because it must be
// created before the panel's other parts.
void BuildAreaBuyMenu(engine::GameObject* root, UIPlayMainPanel& panel, engine::GameObject* background) {
    engine::GameObject* holder = WidgetFactory::CreateStretched("AreaBuy", root);
    auto* menu = holder->AddComponent<UIMainAreaBuyMenu>();
    // This card does block the pointer, so a tap on its free area does not reach the world behind
    // it.
    engine::GameObject* view = CreateCard(holder, "View", {820.0f, 700.0f}, {0.0f, 150.0f}, true);
    menu->goView = view;
    engine::GameObject* lock = WidgetFactory::CreateCentred("Lock", view, {140.0f, 140.0f}, {0.0f, 250.0f});
    WidgetFactory::AddImage(*lock, engine::Color::White(), "ui/main/lock")->SetRaycastTarget(false);
    menu->txtAreaName = CreateLabel(view, "Name", {740.0f, 90.0f}, {0.0f, 130.0f}, Style().textSizes.title,
                                    engine::TextAnchor::MiddleCenter, Style().colors.ink);
    menu->txtAreaName->SetFontStyle(engine::FontStyle::Bold);
    menu->txtConditions = CreateLabel(view, "Conditions", {740.0f, 110.0f}, {0.0f, 20.0f}, Style().textSizes.body,
                                      engine::TextAnchor::MiddleCenter, Style().colors.ink);
    const UIPanelKit::PriceRow price =
        UIPanelKit::CreatePriceRow(view, "Buy", {560.0f, 130.0f}, {0.0f, -110.0f}, UIText("Main/AreaBuy/Buy"));
    // A price row yields two parts: the button that carries the price and a note, which the menu
    // uses for its text on insufficient means.
    menu->uiBuyButton = price.price;
    menu->txtInsufficient = price.note;
    menu->goBackBtn = CreateTextButton(view, "Back", {420.0f, 110.0f}, {0.0f, -280.0f}, UIPanelKit::ButtonKind::Second,
                                       "Main/AreaBuy/Back");
    panel.areaBuyMenu = menu;
    // The panel only carries the background until Preload, which passes it to the menu's
    // Initialize.
    panel.goAreaBuyBackground = background;
}

// Unlike the come-back button and the guide notice, this component sits on the card itself, so
// hiding the card also deactivates the component's object.
void BuildTutorialMenu(engine::GameObject* root, UIPlayMainPanel& panel) {
    engine::GameObject* card = CreateCard(root, "Tutorial", {1000.0f, 170.0f}, {0.0f, -690.0f}, true);
    auto* menu = card->AddComponent<UITutorialMenu>();
    menu->txtTutorial = CreateLabel(card, "Text", {720.0f, 150.0f}, {-125.0f, 0.0f}, Style().textSizes.body,
                                    engine::TextAnchor::MiddleLeft, Style().colors.ink);
    // Both buttons occupy the same rectangle, and both are left active here. The menu must show
    // one at a time, or the claim button, created second, covers the other.
    menu->btnNavigation = CreateTextButton(card, "Go", {220.0f, 120.0f}, {375.0f, 0.0f}, UIPanelKit::ButtonKind::Second,
                                           "Main/Tutorial/Go");
    menu->btnReward = CreateTextButton(card, "Claim", {220.0f, 120.0f}, {375.0f, 0.0f}, UIPanelKit::ButtonKind::Main,
                                       "Main/Tutorial/Claim");
    panel.tutorialMenu = menu;
}

// The component lives on the holder and the visible part is the toast beneath it. Hiding the toast
// therefore leaves the component's own object active and able to show the next notice.
void BuildGuideNotification(engine::GameObject* root, UIPlayMainPanel& panel) {
    engine::GameObject* holder = WidgetFactory::CreateCentred("Guide", root, {1000.0f, 160.0f}, {0.0f, 560.0f});
    auto* notice = holder->AddComponent<UIGuideNotification>();
    engine::GameObject* toast = WidgetFactory::CreateStretched("Toast", holder);
    WidgetFactory::AddImage(*toast, Style().colors.ink);
    // The group is on the toast, so one alpha value fades the plate, the text and the button
    // together.
    notice->canvasGroup = toast->AddComponent<engine::CanvasGroup>();
    notice->txtComment = CreateLabel(toast, "Text", {720.0f, 140.0f}, {-125.0f, 0.0f}, Style().textSizes.body,
                                     engine::TextAnchor::MiddleLeft, engine::Color::White());
    notice->btnNavigation =
        CreateTextButton(toast, "Go", {220.0f, 110.0f}, {375.0f, 0.0f}, UIPanelKit::ButtonKind::Main, "Main/Guide/Go");
    notice->showTime = 4.0f;
    notice->fadeTime = 0.5f;
    notice->localAppearance = UIText("Main/Guide/Appearance");
    notice->localTrash = UIText("Main/Guide/Trash");
    notice->localNoProduct = UIText("Main/Guide/NoProduct");
    notice->localFullIdleReward = UIText("Main/Guide/FullIdleReward");
    // Starts hidden, which agrees with Preload calling Hide on the notice.
    toast->SetActive(false);
    panel.guideNotification = notice;
}

// The version text looks after itself, so the panel keeps no handle to it. The develop state is
// stored because Preload has to initialize it.
void BuildLabels(engine::GameObject* root, UIPlayMainPanel& panel) {
    engine::GameObject* version = WidgetFactory::CreateCentred("Version", root, {400.0f, 44.0f}, {0.0f, -1055.0f});
    auto* versionText = version->AddComponent<UIVersionText>();
    versionText->uiText = WidgetFactory::AddText(*version, 32, engine::TextAnchor::MiddleCenter, Style().colors.ink);

    engine::GameObject* develop = WidgetFactory::CreateCentred("DevelopState", root, {600.0f, 50.0f}, {0.0f, 840.0f});
    auto* state = develop->AddComponent<UIDevelopState>();
    state->uiText = WidgetFactory::AddText(*develop, 36, engine::TextAnchor::MiddleCenter, Style().colors.ink);
    panel.developState = state;
}

// UIPlayMainPanel::Awake wires only the buttons whose handles are set, so the helpers below must
// have filled the panel before Awake runs.
UIPlayMainPanel* BuildMainPanel(engine::GameObject* canvas) {
    // Stays in scope until the function returns, so it covers the whole build and the deactivation
    // at its end.
    engine::SpawnBatch batch;
    engine::GameObject* root = WidgetFactory::CreateStretched("MainPanel", canvas);
    auto* panel = root->AddComponent<UIPlayMainPanel>();
    // Dims a locked area behind its block; drawn first, under every other part of the panel.
    engine::GameObject* background = WidgetFactory::CreateStretched("AreaBuyBackground", root);
    WidgetFactory::AddImage(*background, Style().colors.backdrop);
    BuildAreaBuyMenu(root, *panel, background);
    // Comes after the buy card so that the arrows lie on top of it. The card reaches x = 410 and
    // down to y = -200, while an arrow starts at x = 400 and reaches up to y = -135, so they share
    // a small corner.
    BuildAreaMoveMenu(root, *panel);
    BuildTutorialMenu(root, *panel);
    BuildCallMenu(root, *panel);
    BuildReconnectionReward(root, *panel);
    BuildSideButtons(root, *panel);
    BuildUserHud(root, *panel);
    BuildPropertyHud(root, *panel);
    BuildLabels(root, *panel);
    // A guide notice lies over the side buttons and the HUDs, so its button takes a finger on its whole face.
    BuildGuideNotification(root, *panel);
    // The fold-out menus come last, so that folded out they lie over everything else.
    BuildItemMenu(root, *panel);
    // Of the two fold-outs this one is on top. With both open they overlap: the dropdown's content
    // covers x -56 to 364 and the item menu's covers 315 to 545, at partly the same heights.
    BuildDropdownMenu(root, *panel);
    root->SetActive(false);
    return panel;
}

// The popup uses the plain panel class because the points hold the behaviour: each gets its own
// component with the area it stands for.
Vantor::UI::UIPanel* BuildMiniMap(engine::GameObject* canvas) {
    engine::SpawnBatch batch;
    const UIPanelKit::Window window =
        UIPanelKit::CreateWindow(canvas, "MiniMapPopup", {940.0f, 1320.0f}, UIText("Main/MiniMap/Title"));
    auto* panel = window.root->AddComponent<Vantor::UI::UIPanel>();
    UIPanelKit::AttachClose(window, *panel);

    // One point per area, two to a row; each fills its name and picture from its row when the map opens.
    constexpr Managed::AreaCode areas[] = {Managed::AreaCode::FlowerShop, Managed::AreaCode::FlowerWorkshop,
                                           Managed::AreaCode::Plaza,      Managed::AreaCode::Farm,
                                           Managed::AreaCode::Aquarium,   Managed::AreaCode::Forest,
                                           Managed::AreaCode::Desert};
    constexpr int count = static_cast<int>(std::size(areas));
    constexpr float pointW = 380.0f, pointH = 230.0f, gap = 30.0f;
    // Rounds up, so an odd count still gets a row for its last point: 7 areas give 4 rows.
    const int rows = (count + 1) / 2;
    // Half the height of the whole grid, which centres it on the window's body: (4 * 230 + 3 * 30)
    // / 2 = 505.
    const float top = (rows * pointH + (rows - 1) * gap) * 0.5f;
    for (int i = 0; i < count; ++i) {
        const int column = i % 2, row = i / 2;
        // The columns lie at x = -205 and 205, and the rows step down by 260 from y = 390. The
        // seventh point, with i = 6, lands at (-205, -390), alone on the left of the last row.
        const engine::Vector2 at{(column == 0 ? -1.0f : 1.0f) * (pointW + gap) * 0.5f,
                                 top - pointH * 0.5f - row * (pointH + gap)};
        // Filled in by CreateButton through its last argument and used right after, since the
        // default label area has to be changed.
        engine::Text* label = nullptr;
        engine::Button* button =
            UIPanelKit::CreateButton(window.body, "Point " + std::to_string(static_cast<int>(areas[i])),
                                     {pointW, pointH}, at, AreaName(areas[i]), UIPanelKit::ButtonKind::Second, &label);
        auto& labelRect = *label->rectTransform();
        // Keeps the name in the lower 35 percent of the button, about 80 units of 230, inset by 10
        // at the sides and 6 at the bottom. The icon above ends at y = -30 and the name's box at
        // -34.5, so they do not touch.
        labelRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.35f});
        labelRect.SetOffsetMin({10.0f, 6.0f});
        labelRect.SetOffsetMax({-10.0f, 0.0f});
        engine::GameObject* icon =
            WidgetFactory::CreateCentred("Icon", &button->gameObject(), {130.0f, 130.0f}, {0.0f, 35.0f});
        engine::Image* iconImage = WidgetFactory::AddImage(*icon, engine::Color::White());
        iconImage->SetRaycastTarget(false);
        // An object without an image of its own that groups the marker, so switching it shows or
        // hides the marker as a whole.
        engine::GameObject* current =
            WidgetFactory::CreateCentred("Current", &button->gameObject(), {pointW, pointH}, {});
        // The marker hangs over the top right corner on purpose: centred at (140, 75) and 120
        // wide, it passes the right edge by 10 and the top edge by 20.
        engine::GameObject* here = WidgetFactory::CreateCentred("Here", current, {120.0f, 120.0f},
                                                                {pointW * 0.5f - 50.0f, pointH * 0.5f - 40.0f});
        WidgetFactory::AddImage(*here, engine::Color::White(), "ui/main/here")->SetRaycastTarget(false);
        auto* point = button->gameObject().AddComponent<UIMiniMapPoint>();
        point->areaCode = areas[i];
        point->btn = button;
        point->txtName = label;
        point->imgIcon = iconImage;
        point->imgCurrent = current;
    }
    window.root->SetActive(false);
    return panel;
}

// Shares the "Ready" text with the small come-back button, so both read the same once the time is
// up. The reward, the timer and the collect button are stacked downwards from y = 300.
UIReconnectionRewardPopup* BuildReconnectionRewardPopup(engine::GameObject* canvas) {
    engine::SpawnBatch batch;
    const UIPanelKit::Window window =
        UIPanelKit::CreateWindow(canvas, "ReconnectionRewardPopup", {820.0f, 860.0f}, UIText("Main/ComeBack/Title"));
    auto* popup = window.root->AddComponent<UIReconnectionRewardPopup>();
    UIPanelKit::AttachClose(window, *popup);
    popup->uiReward = UIPanelKit::CreateItem(window.body, "Reward", {300.0f, 320.0f}, {0.0f, 140.0f},
                                             UIPanelKit::ItemLayout::Stacked, true);
    popup->txtTimer = CreateLabel(window.body, "Timer", {680.0f, 80.0f}, {0.0f, -80.0f}, Style().textSizes.body,
                                  engine::TextAnchor::MiddleCenter, Style().colors.ink);
    popup->btnCollect =
        CreateTextButton(window.body, "Collect", {Style().margins.buttonWidth, Style().margins.buttonHeight},
                         {0.0f, -220.0f}, UIPanelKit::ButtonKind::Main, "Main/ComeBack/Collect");
    popup->localTime = UIText("Main/ComeBack/Time");
    popup->localTimeOut = UIText("Main/ComeBack/Ready");
    window.root->SetActive(false);
    return popup;
}

} // namespace

// Offers the same icon button to other builders, so their buttons share this panel's look and
// caption layout.
UIPlayMainPanelBuilder::IconButton UIPlayMainPanelBuilder::CreateIconButton(engine::GameObject* parent,
                                                                           const std::string& name,
                                                                           engine::Vector2 position, const char* sprite,
                                                                           const char* labelKey, bool withBadge,
                                                                           float side) {
    // The leading :: picks the helper at file level. Without it the name would resolve to this
    // member, which would call itself.
    const ::IconButton made = ::CreateIconButton(parent, name, position, sprite, labelKey, withBadge, side);
    return {made.button, made.image, made.label, made.badge};
}

// Each panel gets its own root on the canvas. The popups are created after the main panel, so they
// are drawn over it.
UIPlayMainPanelBuilder::Built UIPlayMainPanelBuilder::Build(engine::GameObject* canvas) {
    Built built;
    built.main = BuildMainPanel(canvas);
    built.miniMapPopup = BuildMiniMap(canvas);
    built.reconnectionRewardPopup = BuildReconnectionRewardPopup(canvas);
    return built;
}

// Has to name each text key used above, along with those the widgets read themselves, such as the
// version and server state lines. Area names are absent because they come from the Model table.
// The views point at string literals, so they stay valid for the whole run.
std::vector<std::string_view> UIPlayMainPanelBuilder::TextKeys() {
    return {"Main/User/DefaultNickname",
            "Main/Version",
            "Main/Develop/Server",
            "Main/Develop/Online",
            "Main/Develop/Offline",
            "Main/Button/Map",
            "Main/Button/Store",
            "Main/Button/Mail",
            "Main/Button/Collection",
            "Main/Button/Quest",
            "Main/Button/Menu",
            "Main/Button/Items",
            "Main/Menu/Pass",
            "Main/Menu/Social",
            "Main/Menu/DailyBonus",
            "Main/Menu/Inventory",
            "Main/Menu/Option",
            "Main/Menu/Link1",
            "Main/Menu/Link2",
            "Main/Menu/Dev",
            "Main/Items/Facility",
            "Main/Items/Product",
            "Main/Items/Staff",
            "Main/Call/Manual",
            "Main/Call/Ad",
            "Main/Call/Overflow",
            "Main/AreaBuy/Buy",
            "Main/AreaBuy/Back",
            "Main/Tutorial/Go",
            "Main/Tutorial/Claim",
            "Main/Guide/Go",
            "Main/Guide/Appearance",
            "Main/Guide/Trash",
            "Main/Guide/NoProduct",
            "Main/Guide/FullIdleReward",
            "Main/MiniMap/Title",
            "Main/ComeBack/Title",
            "Main/ComeBack/Time",
            "Main/ComeBack/Ready",
            "Main/ComeBack/Collect"};
}

// Includes pictures that appear only after a state change, such as the open menu icons and the
// counting call button, since those are easy to miss when looking at a freshly built panel. The
// card picture comes from the style and is not listed.
std::vector<std::string_view> UIPlayMainPanelBuilder::SpriteKeys() {
    return {"ui/main/map",
            "ui/main/store",
            "ui/main/mail",
            "ui/main/collection",
            "ui/main/quest",
            "ui/main/comeback",
            "ui/main/menu",
            "ui/main/menu_open",
            "ui/main/pass",
            "ui/main/social",
            "ui/main/dailybonus",
            "ui/main/inventory",
            "ui/main/option",
            "ui/main/link_1",
            "ui/main/link_2",
            "ui/main/dev",
            "ui/main/items",
            "ui/main/items_open",
            "ui/main/facility",
            "ui/main/product",
            "ui/main/staff",
            "ui/main/call_manual",
            "ui/main/call_manual_counting",
            "ui/main/call_ad",
            "ui/main/arrow_left",
            "ui/main/arrow_right",
            "ui/main/lock",
            "ui/main/here"};
}
