/*
 * Assembles the visit screen in code. Build creates a stretched root with the panel component,
 * then it and its helpers create the widgets and store them in the panel's handles, which the
 * panel reads in Awake and Preload. The two key lists are written by hand, so a new text or sprite
 * key has to be added there as well as where it is used.
 */
#include "game/ui/visit/UIPlayHostMainPanelBuilder.h"

#include "game/ui/UILocalizedText.h"
#include "game/ui/UIPanelKit.h"
#include "game/ui/UIPlayMainPanelBuilder.h"
#include "game/ui/UIStyle.h"
#include "game/ui/visit/UIPlayHostMainPanel.h"

#include "engine/core/SpawnBatch.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "vantor/UI/WidgetFactory.h"

#include <string>

using Vantor::UI::WidgetFactory;

namespace {

const UIStyle& Style() {
    return UIStyle::Shipped();
}

// A picture button whose caption follows the language.
engine::Button* CreateIconButton(engine::GameObject* parent, const std::string& name, engine::Vector2 position,
                                 const char* sprite, const char* labelKey, float side) {
    // The caption is tied to its key only when a label was made and a key was given; the area
    // arrows pass null and so have no caption to translate.
    const UIPlayMainPanelBuilder::IconButton made =
        UIPlayMainPanelBuilder::CreateIconButton(parent, name, position, sprite, labelKey, false, side);
    if (made.label != nullptr && labelKey != nullptr)
        UILocalizedText::Attach(*made.label, labelKey);
    return made.button;
}

// Positions are relative to the card's centre. The card reaches 320 to each side; the icon covers
// -300 to -150 and both text rows -135 to 305, which leaves 15 between icon and text and 15 at the
// right edge. The rows are 80 high at 45 and -45, so 10 lies between them.
void BuildHostHud(engine::GameObject* root, UIPlayHostMainPanel& panel) {
    // The card takes no pointer, so the world under its frame can still be touched.
    engine::GameObject* card = WidgetFactory::CreateCentred("HostUser", root, {640.0f, 200.0f}, {-200.0f, 960.0f});
    WidgetFactory::AddImage(*card, Style().colors.panel, Style().sprites.card)->SetRaycastTarget(false);
    auto* hud = card->AddComponent<UIHostUserHUD>();
    engine::GameObject* iconObject = WidgetFactory::CreateCentred("Icon", card, {150.0f, 150.0f}, {-225.0f, 0.0f});
    hud->icon = WidgetFactory::AddImage(*iconObject, engine::Color::White());
    // Turning the pointer off on the card does not cover its children, so the icon is switched off
    // separately.
    hud->icon->SetRaycastTarget(false);
    engine::GameObject* nameObject = WidgetFactory::CreateCentred("Nickname", card, {440.0f, 80.0f}, {85.0f, 45.0f});
    engine::Text* nickname =
        WidgetFactory::AddText(*nameObject, Style().textSizes.body, engine::TextAnchor::MiddleLeft, Style().colors.ink);
    nickname->SetFontStyle(engine::FontStyle::Bold);
    // A long nickname shrinks to fit its 440 by 80 box, from the body size down to 32 at the
    // smallest.
    nickname->SetResizeTextForBestFit(true);
    nickname->SetResizeTextMinSize(32);
    nickname->SetResizeTextMaxSize(Style().textSizes.body);
    hud->txtNickname = nickname;
    hud->uiExp = UIPanelKit::CreateCounter(card, "Exp", {440.0f, 80.0f}, {85.0f, -45.0f}).item;
    panel.hostUser = hud;
}

// The arrows are 130 wide and centred at 465 to either side, so they reach 530 and stay 10 inside
// the holder's half width of 540.
void BuildAreaMoveMenu(engine::GameObject* root, UIPlayHostMainPanel& panel) {
    // Where the main panel has its arrows, so the world is moved through the same way.
    engine::GameObject* holder = WidgetFactory::CreateCentred("AreaMove", root, {1080.0f, 200.0f}, {0.0f, -200.0f});
    auto* menu = holder->AddComponent<UIMainAreaMoveMenu>();
    menu->btnLeft = CreateIconButton(holder, "Left", {-465.0f, 0.0f}, "ui/main/arrow_left", nullptr, 130.0f);
    menu->btnRight = CreateIconButton(holder, "Right", {465.0f, 0.0f}, "ui/main/arrow_right", nullptr, 130.0f);
    panel.areaMoveMenu = menu;
}

} // namespace

UIPlayHostMainPanel* UIPlayHostMainPanelBuilder::Build(engine::GameObject* canvas) {
    // The panel's Awake wires only the buttons whose handles are already set, so they must be
    // filled in before it runs. The batch is declared first and lives until the return, which puts
    // the whole assembly inside it.
    engine::SpawnBatch batch;
    engine::GameObject* root = WidgetFactory::CreateStretched("HostMainPanel", canvas);
    auto* panel = root->AddComponent<UIPlayHostMainPanel>();
    BuildAreaMoveMenu(root, *panel);
    panel->btnMap = CreateIconButton(root, "Map", {455.0f, 730.0f}, "ui/main/map", "Main/Button/Map",
                                     UIPlayMainPanelBuilder::IconSide);
    panel->btnGift = CreateIconButton(root, "Gift", {455.0f, 520.0f}, "ui/visit/gift", "Visit/Button/Gift",
                                      UIPlayMainPanelBuilder::IconSide);
    panel->btnHome = CreateIconButton(root, "Home", {430.0f, -900.0f}, "ui/visit/home", "Visit/Button/Home", 170.0f);
    BuildHostHud(root, *panel);
    // Switched off last, once everything is attached; whoever shows the screen has to activate it.
    root->SetActive(false);
    return panel;
}

// Besides the captions this lists the messages that the panel and the host's card look up through
// their own fields, so the spelling must match the literals in those headers.
std::vector<std::string_view> UIPlayHostMainPanelBuilder::TextKeys() {
    return {"Visit/Host/Nickname", "Visit/Host/Developer", "Visit/Button/Gift",  "Visit/Button/Home",
            "Visit/GoHome",        "Visit/Gift/Send",      "Visit/Gift/Success", "Visit/Gift/Already",
            "Visit/Gift/Receive",  "Visit/Gift/Offline"};
}

std::vector<std::string_view> UIPlayHostMainPanelBuilder::SpriteKeys() {
    return {"ui/main/map", "ui/main/arrow_left", "ui/main/arrow_right", "ui/visit/gift", "ui/visit/home"};
}
