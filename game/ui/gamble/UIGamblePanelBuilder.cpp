/*
 * Assembles the two windows of the plaza gamble in code, the panel and the result popup, and hands
 * them back hidden. Both builds follow the same path: create the window, put the component on its
 * root, attach the close, fill the body with widgets while storing them in the component's
 * handles, then switch the root off. Small helpers make the labels, numbers and cards, so that
 * these look alike in both windows. The panel's buttons are only created and stored here, with no
 * action subscribed to them; the popup's OK button gets its action at once.
 */
#include "game/ui/gamble/UIGamblePanelBuilder.h"

#include "game/ui/UILocalizedText.h"
#include "game/ui/UIManagedItem.h"
#include "game/ui/UIPanelKit.h"
#include "game/ui/UIStyle.h"
#include "game/ui/gamble/UIGamblePanel.h"
#include "game/ui/gamble/UIGambleResultPopup.h"

#include "engine/animation/Animator.h"
#include "engine/core/SpawnBatch.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "vantor/UI/WidgetFactory.h"

#include <string>

using Vantor::Localization::LocalizationData;
using Vantor::Localization::LocalizationTable;
using Vantor::UI::WidgetFactory;

namespace {

// Wraps a key of the UI table. A key used here or in an attached label also belongs in TextKeys
// below.
LocalizationData UI(const char* key) {
    return LocalizationData(LocalizationTable::UI, key);
}

const UIStyle& Style() {
    return UIStyle::Shipped();
}

// A centred text that fits itself to its box: a long translation shrinks from fontSize down to 32
// at the least. It is no raycast target, so a label lying over a button or card does not take the
// tap.
engine::Text* Label(engine::GameObject* parent, const std::string& name, engine::Vector2 size, engine::Vector2 position,
                    int fontSize, engine::Color color, engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter) {
    engine::GameObject* object = WidgetFactory::CreateCentred(name, parent, size, position);
    engine::Text* text = WidgetFactory::AddText(*object, fontSize, anchor, color);
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMinSize(32);
    text->SetResizeTextMaxSize(fontSize);
    text->SetRaycastTarget(false);
    return text;
}

// A bold label in the number size and ink colour. It is created without a value; the caller keeps
// the pointer so that the component can write the number later.
engine::Text* Number(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                     engine::Vector2 position, engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter) {
    engine::Text* text = Label(parent, name, size, position, Style().textSizes.number, Style().colors.ink, anchor);
    text->SetFontStyle(engine::FontStyle::Bold);
    return text;
}

// A card background that lets taps through. The object is returned because content can be placed
// in it, with positions counted from the card's centre, as the ticket row does.
engine::GameObject* Card(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                         engine::Vector2 position) {
    engine::GameObject* object = WidgetFactory::CreateCentred(name, parent, size, position);
    WidgetFactory::AddImage(*object, Style().colors.card, Style().sprites.card)->SetRaycastTarget(false);
    return object;
}

} // namespace

UIGamblePanel* UIGamblePanelBuilder::Build(engine::GameObject* canvas) {
    // The batch lives until the function returns, so the filling of the handles and the hiding of
    // the root both happen within it.
    engine::SpawnBatch batch;
    const UIStyle& style = Style();
    const UIPanelKit::Window window =
        UIPanelKit::CreateWindow(canvas, "GamblePanel", {960.0f, 1400.0f}, UI("Gamble/Title"));
    // The component sits on the window's root, the object switched off at the end, and it must
    // exist before the close can be attached to it.
    auto* panel = window.root->AddComponent<UIGamblePanel>();
    UIPanelKit::AttachClose(window, *panel);

    // Body: 840 wide, about 1200 high. The tickets held with the way to more of them.
    engine::GameObject* tickets = Card(window.body, "Tickets", {840.0f, 200.0f}, {0.0f, 440.0f});
    // Across the card, which reaches from -420 to 420, the icon takes -400 to -260, the two texts
    // -240 to 120 and the purchase button 155 to 405. Widening one of them means moving its
    // neighbours.
    engine::GameObject* icon = WidgetFactory::CreateCentred("Icon", tickets, {140.0f, 140.0f}, {-330.0f, 0.0f});
    // White leaves the sprite's own colours untinted. No sprite is named here, so the handle is
    // what lets one be set later; the aspect is kept whatever its shape.
    panel->ticketIcon = WidgetFactory::AddImage(*icon, engine::Color::White());
    panel->ticketIcon->SetPreserveAspect(true);
    panel->ticketIcon->SetRaycastTarget(false);
    // Fixed wording gets its key attached to the text and needs no handle in the panel, unlike the
    // amount below it, which changes.
    UILocalizedText::Attach(*Label(tickets, "Label", {360.0f, 64.0f}, {-60.0f, 40.0f}, style.textSizes.small,
                                   style.colors.mutedInk, engine::TextAnchor::MiddleLeft),
                            "Gamble/Tickets");
    panel->ticketRemain = Number(tickets, "Amount", {360.0f, 72.0f}, {-60.0f, -36.0f}, engine::TextAnchor::MiddleLeft);
    panel->purchaseTicketBtn = UIPanelKit::CreateButton(tickets, "Purchase", {250.0f, 120.0f}, {280.0f, 0.0f},
                                                        UI("Gamble/Buy"), UIPanelKit::ButtonKind::Second);

    // The chances chosen against those left today.
    engine::GameObject* chances = WidgetFactory::CreateCentred("Chances", window.body, {840.0f, 90.0f}, {0.0f, 250.0f});
    // The label is aligned right and ends at 120, the count is aligned left and starts at 160, so
    // the two read as one line with a gap of 40 however long the translation is. The cost row
    // below repeats these numbers.
    UILocalizedText::Attach(*Label(chances, "Label", {540.0f, 90.0f}, {-150.0f, 0.0f}, style.textSizes.body,
                                   style.colors.ink, engine::TextAnchor::MiddleRight),
                            "Gamble/Chances");
    panel->chanceText = Number(chances, "Count", {260.0f, 90.0f}, {290.0f, 0.0f}, engine::TextAnchor::MiddleLeft);

    // The count chosen and its steps.
    engine::GameObject* counter = WidgetFactory::CreateCentred("Counter", window.body, {840.0f, 140.0f}, {0.0f, 60.0f});
    // The row is symmetric about the count: Min covers -420 to -260, Minus -236 to -116, the card
    // -90 to 90, then Plus and Max mirror them. It fills the 840 of the body exactly, so there is
    // no room for wider buttons.
    panel->minChanceBtn = UIPanelKit::CreateButton(counter, "Min", {160.0f, 120.0f}, {-340.0f, 0.0f}, UI("Gamble/Min"),
                                                   UIPanelKit::ButtonKind::Second);
    panel->chanceSubBtn =
        UIPanelKit::CreateButton(counter, "Minus", {120.0f, 120.0f}, {-176.0f, 0.0f}, UI("Gamble/Minus"));
    // The card is only the backdrop. The number is its sibling at the same centre, 10 smaller each
    // way, and it alone is stored in the panel.
    Card(counter, "Current", {180.0f, 130.0f}, {0.0f, 0.0f});
    panel->currentChanceText = Number(counter, "CurrentText", {170.0f, 120.0f}, {0.0f, 0.0f});
    panel->chanceAddBtn =
        UIPanelKit::CreateButton(counter, "Plus", {120.0f, 120.0f}, {176.0f, 0.0f}, UI("Gamble/Plus"));
    panel->maxChanceBtn = UIPanelKit::CreateButton(counter, "Max", {160.0f, 120.0f}, {340.0f, 0.0f}, UI("Gamble/Max"),
                                                   UIPanelKit::ButtonKind::Second);

    // The tickets this draw spends, then the start.
    engine::GameObject* cost = WidgetFactory::CreateCentred("Cost", window.body, {840.0f, 90.0f}, {0.0f, -150.0f});
    UILocalizedText::Attach(*Label(cost, "Label", {540.0f, 90.0f}, {-150.0f, 0.0f}, style.textSizes.body,
                                   style.colors.ink, engine::TextAnchor::MiddleRight),
                            "Gamble/Cost");
    panel->ticketCurrent = Number(cost, "Count", {260.0f, 90.0f}, {290.0f, 0.0f}, engine::TextAnchor::MiddleLeft);
    panel->startBtn =
        UIPanelKit::CreateButton(window.body, "Start", {440.0f, 140.0f}, {0.0f, -420.0f}, UI("Gamble/Start"));
    // The notice is handed over as a key, not as finished text, since it has no widget in this
    // window.
    panel->localNoMoreChance = UI("Gamble/NoMoreChance");
    window.root->SetActive(false);
    return panel;
}

// Builds the popup in layers: the grid of prize cells and the OK button first, then the cover with
// the hint and the coin over them. The popup's code relies on this structure: it hides the cover
// as one object and reaches a cell's slot as the parent of its item.
UIGambleResultPopup* UIGamblePanelBuilder::BuildResult(engine::GameObject* canvas) {
    engine::SpawnBatch batch;
    const UIStyle& style = Style();
    const UIPanelKit::Window window =
        UIPanelKit::CreateWindow(canvas, "GambleResultPopup", {960.0f, 1500.0f}, UI("Gamble/Result/Title"));
    auto* popup = window.root->AddComponent<UIGambleResultPopup>();
    UIPanelKit::AttachClose(window, *popup);

    // Body: 840 wide, about 1300 high: three rows of four prizes, the OK button under them.
    const engine::Vector2 cellSize{190.0f, 220.0f};
    // With 12 cells in rows of 4, rows 0, 1 and 2 are made and row 3 stops the loop, as 12 is not
    // below 12. Their centres lie at 200, -40 and -280, which leaves 20 between rows of 220. Rows
    // are made whole, so a count of 10 would still give 12 cells.
    for (int row = 0; row * ResultCellsPerRow < ResultCells; ++row) {
        engine::GameObject* line = WidgetFactory::CreateCentred("Row " + std::to_string(row), window.body,
                                                                {840.0f, cellSize.y}, {0.0f, 200.0f - 240.0f * row});
        // Four cells of 190 take 760 of the row's 840, which leaves 80 for the gaps.
        for (engine::GameObject* slot : UIPanelKit::CreateGridRow(line, ResultCellsPerRow, cellSize, 24.0f)) {
            // The card belongs to the slot and the prize to the item in it. The item starts hidden
            // while its card stays visible, which gives the face-down look until the reveal
            // switches the item on.
            WidgetFactory::AddImage(*slot, style.colors.card, style.sprites.card)->SetRaycastTarget(false);
            UIManagedItem* item = UIPanelKit::CreateItem(slot, "Item", {170.0f, 200.0f});
            item->gameObject().SetActive(false);
            // The order of this list is the order in which prizes are assigned and revealed.
            popup->cells.emplace_back(item);
        }
    }
    UIPanelKit::CreateButton(window.body, "Ok", {style.margins.buttonWidth, style.margins.buttonHeight},
                             {0.0f, -540.0f}, UI("Gamble/Result/Ok"))
        ->onClick.Subscribe([popup] { popup->Close(); });

    // The cover takes every tap on the body until the reveal ends; the coin on it starts the reveal.
    engine::GameObject* cover = WidgetFactory::CreateStretched("Cover", window.body);
    // Fully transparent, yet still a raycast target, unlike the cards: that is how it blocks the
    // OK button without hiding the prizes. Turning its raycast off would let the popup be closed
    // through OK in the middle of the reveal.
    WidgetFactory::AddImage(*cover, engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
    popup->pannel = cover;
    UILocalizedText::Attach(
        *Label(cover, "Hint", {840.0f, 80.0f}, {0.0f, 590.0f}, style.textSizes.body, style.colors.ink),
        "Gamble/Result/Hint");
    // The hint and the coin are children of the cover, so they vanish with it when the reveal ends
    // and return with it on close.
    engine::GameObject* coin = WidgetFactory::CreateCentred("Coin", cover, {200.0f, 200.0f}, {0.0f, 430.0f});
    WidgetFactory::AddImage(*coin, engine::Color::White(), "icon/currency/coin")->SetPreserveAspect(true);
    popup->coinButton = coin->AddComponent<engine::Button>();
    auto* animator = coin->AddComponent<engine::Animator>();
    animator->SetController("CallFocus");
    // Kept off so that the coin rests until the tap; StartAnimation enables it and Close disables
    // it again.
    animator->SetEnabled(false);
    popup->anim = animator;
    window.root->SetActive(false);
    return popup;
}

// Lists each key the two builds use, so a text added to either window needs its key added here
// too. The views point at string literals and stay valid for the whole run.
std::vector<std::string_view> UIGamblePanelBuilder::TextKeys() {
    return {"Gamble/Title",        "Gamble/Tickets",      "Gamble/Buy",         "Gamble/Chances",  "Gamble/Min",
            "Gamble/Minus",        "Gamble/Plus",         "Gamble/Max",         "Gamble/Cost",     "Gamble/Start",
            "Gamble/NoMoreChance", "Gamble/Result/Title", "Gamble/Result/Hint", "Gamble/Result/Ok"};
}
