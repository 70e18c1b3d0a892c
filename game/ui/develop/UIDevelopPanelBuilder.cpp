/*
 * Builds the developer panel in code: a card with a title row, a row of two number fields and a
 * grid of buttons made from the kShortcuts table. Build assigns the panel's references inside a
 * spawn batch, connects each button to a panel method through a handle, and hides the finished
 * card. TextKeys stands outside the developer guard and lists text keys in every build, so a new
 * label or shortcut has to be added there as well.
 */
#include "game/ui/develop/UIDevelopPanelBuilder.h"

#ifdef PETALTOWN_DEV_TOOLS

#include "game/ui/UILocalizedText.h"
#include "game/ui/UIPanelKit.h"
#include "game/ui/UIStyle.h"
#include "game/ui/develop/UIDevelopPanel.h"

#include "engine/core/Handle.h"
#include "engine/core/SpawnBatch.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/UI/WidgetFactory.h"

#include <functional>

using Vantor::Localization::LocalizationData;
using Vantor::Localization::LocalizationTable;
using Vantor::UI::WidgetFactory;
using Kind = UIPanelKit::ButtonKind;

namespace {

// Over the top of the canvas, clear of the main menu's fold-out buttons below it.
constexpr engine::Vector2 CardSize{1040.0f, 752.0f};
constexpr engine::Vector2 CardPosition{0.0f, 600.0f};
constexpr engine::Vector2 LabelSize{170.0f, 110.0f};
constexpr engine::Vector2 FieldSize{290.0f, 110.0f};
constexpr engine::Vector2 ButtonSize{232.0f, 120.0f};
// Heights are measured from the card's centre, whose edges lie at 376 and -376. The title texts,
// 110 high, span 229 to 339, and the field row, 120 high, spans 80 to 200.
constexpr float TitleY = 284.0f;
constexpr float FieldsY = 140.0f;
constexpr float FirstRowY = -4.0f;
// With buttons of 232 by 120, the steps leave 20 between rows and 16 between columns. Four columns
// take 4 * 232 + 3 * 16 = 976 of the card's 1040.
constexpr float RowStep = 140.0f;
constexpr float ColumnStep = 248.0f;
constexpr int Columns = 4;

LocalizationData Ui(const char* key) {
    return LocalizationData(LocalizationTable::UI, key);
}

// A null key leaves the text without a localized string; NumberField uses this for the text the
// player types.
engine::Text* Label(engine::GameObject* parent, const char* name, engine::Vector2 size, engine::Vector2 position,
                    const char* key, int fontSize, engine::TextAnchor anchor = engine::TextAnchor::MiddleLeft) {
    const UIStyle& style = UIStyle::Shipped();
    engine::GameObject* object = WidgetFactory::CreateCentred(name, parent, size, position);
    engine::Text* text = WidgetFactory::AddText(*object, fontSize, anchor, style.colors.ink);
    text->SetResizeTextForBestFit(true);
    // Labels take no pointer hits, so a click on the typed text reaches the field behind it.
    text->SetRaycastTarget(false);
    if (key != nullptr)
        UILocalizedText::Attach(*text, key);
    return text;
}

// A field for a whole number, with its label on the left.
engine::InputField* NumberField(engine::GameObject* parent, const char* name, float x, const char* labelKey,
                                int characterLimit) {
    const UIStyle& style = UIStyle::Shipped();
    // The label's centre is half of both widths plus a gap of 12 to the left of the field's
    // centre, 242 in all. For x = -161 the label spans -488 to -318 and the field -306 to -16.
    Label(parent, (std::string(name) + "Label").c_str(), LabelSize, {x - (LabelSize.x + FieldSize.x) * 0.5f - 12.0f, 0},
          labelKey, style.textSizes.body);
    engine::GameObject* object = WidgetFactory::CreateCentred(name, parent, FieldSize, {x, 0.0f});
    WidgetFactory::AddImage(*object, style.colors.card, style.sprites.card);
    auto* field = object->AddComponent<engine::InputField>();
    engine::Text* typed = Label(object, "Text", {FieldSize.x - 30.0f, FieldSize.y - 10.0f}, {}, nullptr,
                                style.textSizes.number, engine::TextAnchor::MiddleCenter);
    // The field writes into this text, so it must not carry a localized key that could replace the
    // input.
    field->SetTextComponent(typed);
    field->SetCharacterLimit(characterLimit);
    return field;
}

// A switch: a pill that shows its knob at the right, in the main colour, while on.
engine::Toggle* Switch(engine::GameObject* parent, const char* name, engine::Vector2 size, engine::Vector2 position) {
    const UIStyle& style = UIStyle::Shipped();
    engine::GameObject* object = WidgetFactory::CreateCentred(name, parent, size, position);
    engine::Image* back = WidgetFactory::AddImage(*object, style.colors.tab, style.sprites.pill);
    auto* toggle = object->AddComponent<engine::Toggle>();
    toggle->SetTargetGraphic(back);
    engine::GameObject* on = WidgetFactory::CreateStretched("On", object);
    engine::Image* onImage = WidgetFactory::AddImage(*on, style.colors.okButton, style.sprites.pill);
    onImage->SetRaycastTarget(false);
    // For the 180 by 100 switch the knob is 80 wide and its centre lies 40 right of the middle, so
    // it ends at 80, 10 short of the pill's edge at 90.
    const float knob = size.y - 20.0f;
    engine::GameObject* knobObject =
        WidgetFactory::CreateCentred("Knob", on, {knob, knob}, {(size.x - size.y) * 0.5f, 0.0f});
    WidgetFactory::AddImage(*knobObject, style.colors.card, style.sprites.chip)->SetRaycastTarget(false);
    toggle->SetGraphic(onImage);
    // Sets the starting state without raising onValueChanged.
    toggle->SetIsOnWithoutNotify(false);
    return toggle;
}

// One button of the grid: its object name, its text key, its look, and the panel method it calls.
// The member pointer lets a single loop connect every shortcut.
struct Shortcut {
    const char* name;
    const char* key;
    Kind kind;
    void (UIDevelopPanel::*operation)();
};

// The order here is the order on the card, four to a row. Twelve entries fill three rows; a
// thirteenth would start a row at -4 - 3 * 140 = -424, below the card's edge at -376.
const Shortcut kShortcuts[] = {
    {"Save", "Develop/Save", Kind::Main, &UIDevelopPanel::OnClickSave},
    {"SpawnVisitor", "Develop/SpawnVisitor", Kind::Second, &UIDevelopPanel::OnClickSpawnVisitor},
    {"Coin", "Develop/SetCoin", Kind::Second, &UIDevelopPanel::OnClickCoin},
    {"SaleStand", "Develop/AddSaleStand", Kind::Second, &UIDevelopPanel::AddSaleStand},
    {"WorkbenchStaff", "Develop/AddWorkbenchStaff", Kind::Second, &UIDevelopPanel::AddWorkbenchStaff},
    {"Garbage", "Develop/DropGarbage", Kind::Second, &UIDevelopPanel::DropGarbage},
    {"FishingBait", "Develop/DropFishingBait", Kind::Second, &UIDevelopPanel::DropFishingBait},
    {"DressStory", "Develop/AddAllDressStory", Kind::Second, &UIDevelopPanel::AddAllDressStory},
    {"FishInTank", "Develop/AddFishInTank", Kind::Second, &UIDevelopPanel::AddFinshInTank},
    {"FishLife", "Develop/DecreaseFishLife", Kind::Second, &UIDevelopPanel::DecreaseFishLife},
    {"Visit", "Develop/VisitTestPlayer", Kind::Second, &UIDevelopPanel::OnClickTest},
    {"Mail", "Develop/SendTestMail", Kind::Second, &UIDevelopPanel::SendMail},
};

} // namespace

UIDevelopPanel* UIDevelopPanelBuilder::Build(engine::GameObject* canvas) {
    const UIStyle& style = UIStyle::Shipped();
    engine::GameObject* card = nullptr;
    UIDevelopPanel* panel = nullptr;
    {
        // The references are set before the panel awakes.
        engine::SpawnBatch batch;
        card = WidgetFactory::CreateCentred("DevelopPanel", canvas, CardSize, CardPosition);
        WidgetFactory::AddImage(*card, style.colors.panel, style.sprites.window);
        panel = card->AddComponent<UIDevelopPanel>();

        // The inner edges of the card. Widgets are placed by their centres, so the title adds half
        // its width of 360 to the left edge, and the close button subtracts half its own from the
        // right one.
        const float left = -CardSize.x * 0.5f + style.margins.panel;
        const float right = CardSize.x * 0.5f - style.margins.panel;
        Label(card, "Title", {360.0f, 110.0f}, {left + 180.0f, TitleY}, "Develop/Title", style.textSizes.title)
            ->SetFontStyle(engine::FontStyle::Bold);
        // The label spans -100 to 80 and the switch 100 to 280, which leaves 20 between them.
        Label(card, "DevLabel", {180.0f, 110.0f}, {-10.0f, TitleY}, "Develop/DevMode", style.textSizes.body,
              engine::TextAnchor::MiddleRight);
        panel->devToggle = Switch(card, "Dev", {180.0f, 100.0f}, {190.0f, TitleY});
        panel->btnClose = UIPanelKit::CreateButton(card, "Close", UIPanelKit::CloseButtonSize,
                                                   {right - UIPanelKit::CloseButtonSize.x * 0.5f, TitleY},
                                                   Ui("Popup/Close"), Kind::Close);

        engine::GameObject* fields = WidgetFactory::CreateCentred("Fields", card, {CardSize.x, 120.0f}, {0, FieldsY});
        // Nine characters keep every accepted number within an int: 999999999 is below the limit
        // of 2147483647.
        panel->visitorID = NumberField(fields, "VisitorID", -161.0f, "Develop/VisitorID", 9);
        // Twenty characters are enough for any 64-bit integer, whose longest form is a minus sign
        // and 19 digits.
        panel->coin = NumberField(fields, "Coin", 335.0f, "Develop/Coin", 20);

        // The buttons capture a handle instead of the raw pointer, so a click after the panel is
        // gone finds null and does nothing.
        engine::Handle<UIDevelopPanel> handle(panel);
        int index = 0;
        for (const Shortcut& shortcut : kShortcuts) {
            const int column = index % Columns;
            const int row = index / Columns;
            ++index;
            // The columns are centred on the card. Garbage has index 5, so it lands in column 1 of
            // row 1, at x = (1 - 1.5) * 248 = -124 and y = -4 - 140 = -144.
            const engine::Vector2 at{(column - (Columns - 1) * 0.5f) * ColumnStep, FirstRowY - row * RowStep};
            engine::Button* button =
                UIPanelKit::CreateButton(card, shortcut.name, ButtonSize, at, Ui(shortcut.key), shortcut.kind);
            button->onClick.Subscribe([handle, operation = shortcut.operation] {
                if (UIDevelopPanel* target = handle.Get())
                    (target->*operation)();
            });
        }
    }
    // Runs after the batch's scope has ended, so the card is still active while the batch
    // finishes.
    card->SetActive(false);
    return panel;
}

#endif

// Written out by hand, because kShortcuts exists only in developer builds. The last key belongs to
// the notice that AddAllDressStory opens.
std::vector<std::string_view> UIDevelopPanelBuilder::TextKeys() {
    return {"Develop/Title",
            "Develop/DevMode",
            "Develop/VisitorID",
            "Develop/Coin",
            "Develop/Save",
            "Develop/SpawnVisitor",
            "Develop/SetCoin",
            "Develop/AddSaleStand",
            "Develop/AddWorkbenchStaff",
            "Develop/DropGarbage",
            "Develop/DropFishingBait",
            "Develop/AddAllDressStory",
            "Develop/AddFishInTank",
            "Develop/DecreaseFishLife",
            "Develop/VisitTestPlayer",
            "Develop/SendTestMail",
            "Develop/AllDressStoryUnlocked"};
}
