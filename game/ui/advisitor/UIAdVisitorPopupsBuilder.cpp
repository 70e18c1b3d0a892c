/*
 * Assembles the widget trees of three popups and of the aquarium menu in code, and writes the
 * created widgets and text keys into the panels' public fields. Each popup builder follows one
 * path: create the window, add the panel component to its root, wire the close control, fill the
 * body, then deactivate the root and return the panel. The small helpers above the builders hold
 * the shared layout arithmetic, measured from the centre of the window's body with y pointing up,
 * so a change there moves the parts of several popups at once.
 */
#include "game/ui/advisitor/UIAdVisitorPopupsBuilder.h"

#include "game/ui/UILocalizedText.h"
#include "game/ui/UIManagedItem.h"
#include "game/ui/UIPanelKit.h"
#include "game/ui/UIStyle.h"
#include "game/ui/advisitor/UIADMusicianPopup.h"
#include "game/ui/advisitor/UIADPromotionPopup.h"
#include "game/ui/advisitor/UIADSalesmanPopup.h"
#include "game/ui/advisitor/UIAquariumMenu.h"

#include "engine/core/SpawnBatch.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "vantor/UI/UISwitchImage.h"
#include "vantor/UI/WidgetFactory.h"

#include <string>

using Vantor::Localization::LocalizationData;
using Vantor::Localization::LocalizationTable;
using Vantor::UI::WidgetFactory;
using Kind = UIPanelKit::ButtonKind;

namespace {

constexpr engine::Vector2 VisitorWindowSize{900.0f, 1000.0f};
constexpr engine::Vector2 SalesmanWindowSize{900.0f, 1160.0f};
constexpr engine::Vector2 PromotionWindowSize{900.0f, 1060.0f};
constexpr engine::Vector2 ItemCardSize{320.0f, 340.0f};

LocalizationData Ui(const char* key) {
    return LocalizationData(LocalizationTable::UI, key);
}

// The bottom edge of a window's body, from its centre.
float BodyHalfHeight(engine::Vector2 windowSize) {
    const UIStyle& style = UIStyle::Shipped();
    // What the title bar and one panel margin leave of the height, halved. If those two took 160
    // together, a window 1160 high would give 500: the body's top at 500 and its bottom at -500.
    return (windowSize.y - UIPanelKit::TitleBarHeight - style.margins.panel) * 0.5f;
}

float ButtonsY(engine::Vector2 windowSize) {
    // The centre of the button row: half a button's height up from the bottom edge, plus a gap of
    // 24 under the buttons.
    return -BodyHalfHeight(windowSize) + UIStyle::Shipped().margins.buttonHeight * 0.5f + 24.0f;
}

float ButtonX() {
    const UIStyle& style = UIStyle::Shipped();
    // Half a button plus half the gap, so two buttons centred at -x and +x stand exactly one
    // buttonGap apart.
    return (style.margins.buttonWidth + style.margins.buttonGap) * 0.5f;
}

engine::Text* AddLabel(engine::GameObject* parent, const char* name, engine::Vector2 size, engine::Vector2 position,
                       int fontSize) {
    engine::GameObject* object = WidgetFactory::CreateCentred(name, parent, size, position);
    engine::Text* text =
        WidgetFactory::AddText(*object, fontSize, engine::TextAnchor::MiddleCenter, UIStyle::Shipped().colors.ink);
    // Best fit lets a long translation shrink from fontSize down to 32 to stay within its box.
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMinSize(32);
    text->SetResizeTextMaxSize(fontSize);
    return text;
}

// A kit button in the style's size; with `key` its label follows the selected language, without it the panel
// writes the label.
engine::Button* AddButton(engine::GameObject* parent, const char* name, float x, float y, const char* key, Kind kind,
                          engine::Text** labelOut = nullptr) {
    const UIStyle& style = UIStyle::Shipped();
    engine::Text* label = nullptr;
    engine::Button* button =
        UIPanelKit::CreateButton(parent, name, {style.margins.buttonWidth, style.margins.buttonHeight}, {x, y},
                                 key != nullptr ? Ui(key) : LocalizationData(), kind, &label);
    // Attached only for a keyed label: a label that the panel writes itself must not be
    // overwritten by a language change.
    if (label != nullptr && key != nullptr)
        UILocalizedText::Attach(*label, key);
    if (labelOut != nullptr)
        *labelOut = label;
    return button;
}

// A visitor's window: its ribbon carries the visitor's name, which the popup writes when it opens.
UIPanelKit::Window VisitorWindow(engine::GameObject* canvas, const char* name, engine::Vector2 size) {
    // The title is left without a key, because the popup's own code sets the name there.
    return UIPanelKit::CreateWindow(canvas, name, size, LocalizationData());
}

// A soft card behind the offer's words.
engine::GameObject* AddCard(engine::GameObject* body, const char* name, engine::Vector2 size, engine::Vector2 at) {
    const UIStyle& style = UIStyle::Shipped();
    engine::GameObject* card = WidgetFactory::CreateCentred(name, body, size, at);
    // The card is only a backdrop, so it takes no part in pointer hits.
    WidgetFactory::AddImage(*card, style.colors.card, style.sprites.card)->SetRaycastTarget(false);
    return card;
}

// A round picture button of the main panel's menus with its caption under it.
engine::Button* AddIconButton(engine::GameObject* parent, const char* name, engine::Vector2 at, const char* sprite,
                              const char* captionKey, float side, engine::Image** imageOut = nullptr) {
    const UIStyle& style = UIStyle::Shipped();
    engine::Button* button =
        WidgetFactory::CreateButton(name, parent, {side, side}, at, engine::Color::White(), style.textSizes.body);
    // Relies on the factory's button carrying its Image on the same object; this is also the image
    // handed out through imageOut.
    engine::Image* image = button->gameObject().GetComponent<engine::Image>();
    image->SetSprite(sprite);
    // The picture carries the button; the caption under it names it.
    if (!button->gameObject().Children().empty())
        button->gameObject().Children().front()->SetActive(false);
    // Created after the first child is switched off, so the caption is not the one hidden. For a
    // side of 150 its centre lies at -75 - 24 = -99 and its top at -77, just 2 under the picture.
    engine::GameObject* caption = WidgetFactory::CreateCentred("Caption", &button->gameObject(), {side + 60.0f, 44.0f},
                                                               {0.0f, -side * 0.5f - 24.0f});
    engine::Text* text = WidgetFactory::AddText(*caption, 34, engine::TextAnchor::MiddleCenter, style.colors.ink);
    text->SetFontStyle(engine::FontStyle::Bold);
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMinSize(32);
    text->SetResizeTextMaxSize(34);
    UILocalizedText::Attach(*text, captionKey);
    if (imageOut != nullptr)
        *imageOut = image;
    return button;
}

} // namespace

UIADMusicianPopup* UIAdVisitorPopupsBuilder::BuildMusician(engine::GameObject* canvas) {
    const UIStyle& style = UIStyle::Shipped();
    UIADMusicianPopup* panel = nullptr;
    UIPanelKit::Window window;
    {
        // The batch is a scope object: it ends at the closing brace, once the panel's fields are
        // filled and before the root is deactivated. Keep new wiring inside the braces.
        engine::SpawnBatch batch;
        window = VisitorWindow(canvas, "ADMusicianPopup", VisitorWindowSize);
        panel = window.root->AddComponent<UIADMusicianPopup>();
        UIPanelKit::AttachClose(window, *panel);
        // The ribbon's own label serves as the name field, so no separate text is created for it.
        panel->txtMusicianName = window.title;
        // Spans 330 down to -150 in the body; the comment inside is 60 narrower and 40 lower than
        // the card, which leaves 30 at the sides and 20 above and below.
        engine::GameObject* card = AddCard(window.body, "Card", {800.0f, 480.0f}, {0.0f, 90.0f});
        panel->txtComment = AddLabel(card, "Comment", {740.0f, 440.0f}, {}, style.textSizes.body);
        const float y = ButtonsY(VisitorWindowSize);
        // The refusal stands on the left and the acceptance on the right, mirrored around the
        // body's centre by ButtonX.
        panel->btnNo = AddButton(window.body, "No", -ButtonX(), y, "Popup/ADMusician/No", Kind::Second);
        panel->btnYes = AddButton(window.body, "Yes", ButtonX(), y, "Popup/ADMusician/Yes", Kind::Main);
        panel->localComment = Ui("Popup/ADMusician/Comment");
        panel->localOverflowVisitors = Ui("Popup/ADMusician/Overflow");
    }
    window.root->SetActive(false);
    return panel;
}

UIADSalesmanPopup* UIAdVisitorPopupsBuilder::BuildSalesman(engine::GameObject* canvas) {
    const UIStyle& style = UIStyle::Shipped();
    UIADSalesmanPopup* panel = nullptr;
    UIPanelKit::Window window;
    {
        engine::SpawnBatch batch;
        window = VisitorWindow(canvas, "ADSalesmanPopup", SalesmanWindowSize);
        panel = window.root->AddComponent<UIADSalesmanPopup>();
        UIPanelKit::AttachClose(window, *panel);
        panel->txtSalesmanName = window.title;
        const float top = BodyHalfHeight(SalesmanWindowSize);
        // Subtracting half the card's height, 170, turns the wanted top edge, 24 below the body's
        // top, into the centre that AddCard expects.
        engine::GameObject* itemCard =
            AddCard(window.body, "RewardCard", ItemCardSize, {0.0f, top - 24.0f - ItemCardSize.y * 0.5f});
        // 296 by 316, which leaves a rim of 12 on every side of the card.
        panel->uiReward = UIPanelKit::CreateItem(itemCard, "Reward", {ItemCardSize.x - 24.0f, ItemCardSize.y - 24.0f},
                                                 {}, UIPanelKit::ItemLayout::Stacked, true);
        // Spans 40 down to -220 around its centre at -90. It is anchored to the body's centre
        // while the card hangs from the top, so a change of the window's height shifts the two
        // against each other.
        panel->txtComment = AddLabel(window.body, "Comment", {800.0f, 260.0f}, {0.0f, -90.0f}, style.textSizes.body);
        const float y = ButtonsY(SalesmanWindowSize);
        panel->btnNo = AddButton(window.body, "No", -ButtonX(), y, "Popup/ADSalesman/No", Kind::Second);
        panel->btnYes = AddButton(window.body, "Yes", ButtonX(), y, "Popup/ADSalesman/Yes", Kind::Main);
        panel->localComment = Ui("Popup/ADSalesman/Comment");
    }
    window.root->SetActive(false);
    return panel;
}

UIADPromotionPopup* UIAdVisitorPopupsBuilder::BuildPromotion(engine::GameObject* canvas) {
    const UIStyle& style = UIStyle::Shipped();
    UIADPromotionPopup* panel = nullptr;
    UIPanelKit::Window window;
    {
        engine::SpawnBatch batch;
        // Unlike the visitors' windows, this one has a fixed title, so its key goes straight to
        // the kit.
        window =
            UIPanelKit::CreateWindow(canvas, "ADPromotionPopup", PromotionWindowSize, Ui("Popup/ADPromotion/Title"));
        panel = window.root->AddComponent<UIADPromotionPopup>();
        UIPanelKit::AttachClose(window, *panel);
        const float top = BodyHalfHeight(PromotionWindowSize);
        engine::GameObject* itemCard =
            AddCard(window.body, "TicketCard", ItemCardSize, {0.0f, top - 24.0f - ItemCardSize.y * 0.5f});
        // The panel receives the card itself besides the item in it, so it can address the
        // backdrop and its content together.
        panel->goItemCard = itemCard;
        panel->managedItem =
            UIPanelKit::CreateItem(itemCard, "Ticket", {ItemCardSize.x - 24.0f, ItemCardSize.y - 24.0f}, {},
                                   UIPanelKit::ItemLayout::Stacked, true);
        panel->confirmText = AddLabel(window.body, "Confirm", {800.0f, 260.0f}, {0.0f, -60.0f}, style.textSizes.body);
        const float y = ButtonsY(PromotionWindowSize);
        // These buttons are made without a key, so AddButton attaches no language follower and
        // hands the labels back. The panel gets both labels and the candidate texts below, and has
        // to write the wording itself.
        engine::Text* noLabel = nullptr;
        engine::Text* yesLabel = nullptr;
        panel->btnNo = AddButton(window.body, "No", -ButtonX(), y, nullptr, Kind::Second, &noLabel);
        panel->btnYes = AddButton(window.body, "Yes", ButtonX(), y, nullptr, Kind::Main, &yesLabel);
        panel->noBtnText = noLabel;
        panel->yesBtnText = yesLabel;
        panel->localPopup = Ui("Popup/ADPromotion/Popup");
        panel->localNo = Ui("Popup/ADPromotion/No");
        panel->localJustWatch = Ui("Popup/ADPromotion/JustWatch");
        panel->localUseItem = Ui("Popup/ADPromotion/UseItem");
        panel->localWatch = Ui("Popup/ADPromotion/Watch");
        panel->localYes = Ui("Popup/ADPromotion/Yes");
    }
    window.root->SetActive(false);
    return panel;
}

UIAquariumMenu* UIAdVisitorPopupsBuilder::BuildAquariumMenu(engine::GameObject* mainPanel) {
    const UIStyle& style = UIStyle::Shipped();
    constexpr float side = 150.0f, cellW = 200.0f, cellH = 215.0f, pad = 20.0f;
    // Here the batch lasts until the function returns, so it also covers the deactivation at the
    // end.
    engine::SpawnBatch batch;
    // On the left edge under the come-back reward, clear of the area arrows below it.
    engine::GameObject* holder =
        WidgetFactory::CreateCentred("AquariumMenu", mainPanel, {200.0f, 200.0f}, {-440.0f, 60.0f});
    auto* menu = holder->AddComponent<UIAquariumMenu>();
    // Only this child is switched on and off. The component sits on the holder, which stays
    // active, so it can still hear of an area change while the menu is out of sight.
    engine::GameObject* shown = WidgetFactory::CreateStretched("Menu", holder);
    menu->goMenu = shown;

    engine::Image* toggleImage = nullptr;
    menu->btn = AddIconButton(shown, "Button", {}, "icon/area/aquarium", "Main/Aquarium/Button", side, &toggleImage);
    auto* switchImage = holder->AddComponent<Vantor::UI::UISwitchImage>();
    // The switch changes the picture of the toggle button itself; its off sprite is the one the
    // button was created with, so the folded state looks the same before and after the first use.
    switchImage->img = toggleImage;
    switchImage->spriteOn = "ui/main/menu_open";
    switchImage->spriteOff = "icon/area/aquarium";
    menu->uiSwitchImage = switchImage;
    menu->mode = UISwitchMenu::Mode::Scale;

    // Grows to the right of its button: two columns of two, anchored at the top left corner.
    const engine::Vector2 size{2 * cellW + 2 * pad, 2 * cellH + 2 * pad};
    engine::GameObject* content = WidgetFactory::CreateWidget("Content", shown);
    auto& rect = engine::RectTransform::Ensure(*content);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // With the pivot at the top left corner, the position below places that corner and any scaling
    // spreads right and down from it.
    rect.SetPivot({0.0f, 1.0f});
    rect.SetSizeDelta(size);
    // 75 + 16 = 91 right of the button's centre, which is 16 beyond its edge, and 75 up, level
    // with its top.
    rect.SetAnchoredPosition({side * 0.5f + 16.0f, side * 0.5f});
    WidgetFactory::AddImage(*content, style.colors.panel, style.sprites.card);
    menu->trSwitch = &rect;

    struct Entry {
        const char* name;
        const char* sprite;
        const char* caption;
        // Points at the menu's own field, so the loop below can store each created button where
        // the menu looks for it.
        engine::Handle<engine::Button>* button;
    };
    const Entry entries[] = {
        {"Display", "icon/areaproduct/aquarium/clownfish", "Main/Aquarium/Display", &menu->btnDisplay},
        {"Inventory", "ui/main/inventory", "Main/Aquarium/Inventory", &menu->btnInventory},
        {"LevelUp", "ui/fishing/levelup_01", "Main/Aquarium/LevelUp", &menu->btnLevelUp},
        {"Factory", "icon/consumables/bait_basic", "Main/Aquarium/Factory", &menu->btnFactory},
    };
    int index = 0;
    for (const Entry& entry : entries) {
        // Fills row by row: indices 0 to 3 become (0,0), (1,0), (0,1) and (1,1) as column and row.
        // A fifth entry would land in a third row, outside the computed size.
        const int column = index % 2, row = index / 2;
        ++index;
        // Cell centres measured from the content's centre: x is -100 or 100, y is 127.5 or -87.5.
        // The extra 20 lifts the picture so that its caption still fits in the cell: in the upper
        // row the caption ends at 16.5, above the cell's lower edge at 0.
        const engine::Vector2 at{-size.x * 0.5f + pad + cellW * (column + 0.5f),
                                 size.y * 0.5f - pad - cellH * (row + 0.5f) + 20.0f};
        *entry.button = AddIconButton(content, entry.name, at, entry.sprite, entry.caption, 130.0f);
    }
    // Stands only in the aquarium; the menu shows it when the player is there.
    shown->SetActive(false);
    return menu;
}

// Kept by hand: a key added to or renamed in a builder above has to be changed here too. The views
// point at string literals, so they stay valid after the vector is gone.
std::vector<std::string_view> UIAdVisitorPopupsBuilder::TextKeys() {
    return {"Popup/ADMusician/Comment", "Popup/ADMusician/Overflow",   "Popup/ADMusician/No",
            "Popup/ADMusician/Yes",     "Popup/ADSalesman/Comment",    "Popup/ADSalesman/No",
            "Popup/ADSalesman/Yes",     "Popup/ADPromotion/Title",     "Popup/ADPromotion/Popup",
            "Popup/ADPromotion/No",     "Popup/ADPromotion/JustWatch", "Popup/ADPromotion/UseItem",
            "Popup/ADPromotion/Watch",  "Popup/ADPromotion/Yes",       "Main/Aquarium/Button",
            "Main/Aquarium/Display",    "Main/Aquarium/Inventory",     "Main/Aquarium/LevelUp",
            "Main/Aquarium/Factory"};
}
