/*
 * Builds the account withdrawal, opinion poll and review request popups as object trees under a
 * canvas. Each Build method creates the window and its panel component inside a spawn batch,
 * stores the widgets in the panel's handles, and hides the root after the batch has ended. Fixed
 * labels are attached to a text key and follow the language, while texts that the panel chooses
 * between are handed to it as localisation data. TextKeys lists the keys used by all three, so a
 * key added to a builder belongs there too.
 */
#include "game/ui/account/UIAccountPopupsBuilder.h"

#include "game/ui/UILocalizedText.h"
#include "game/ui/UIPanelKit.h"
#include "game/ui/UIStyle.h"
#include "game/ui/account/UIAccountWithdrawPopup.h"
#include "game/ui/account/UIOpinionPollPopup.h"
#include "game/ui/account/UIRequestReviewPopup.h"

#include "engine/core/SpawnBatch.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "vantor/UI/WidgetFactory.h"

using Vantor::Localization::LocalizationData;
using Vantor::Localization::LocalizationTable;
using Vantor::UI::WidgetFactory;
using Kind = UIPanelKit::ButtonKind;

namespace {

constexpr engine::Vector2 WithdrawSize{900.0f, 1000.0f};
constexpr engine::Vector2 PollSize{900.0f, 760.0f};
constexpr engine::Vector2 ReviewSize{900.0f, 1100.0f};
// Two of these with a gap of 40 take 760 units, which fits the 900 of each window.
constexpr engine::Vector2 ButtonSize{360.0f, 130.0f};
constexpr engine::Vector2 WideButtonSize{600.0f, 130.0f};
// Measured from the centre of the body: a button 130 high at -300 covers y from -365 to -235.
constexpr float ButtonsY = -300.0f;

LocalizationData Ui(const char* key) {
    return LocalizationData(LocalizationTable::UI, key);
}

// The label comes back without text; the caller attaches a key to it or leaves the writing to the
// panel.
engine::Text* AddLabel(engine::GameObject* parent, const char* name, engine::Vector2 size, engine::Vector2 position,
                       int fontSize) {
    engine::GameObject* object = WidgetFactory::CreateCentred(name, parent, size, position);
    engine::Text* text =
        WidgetFactory::AddText(*object, fontSize, engine::TextAnchor::MiddleCenter, UIStyle::Shipped().colors.ink);
    // The boxes have fixed sizes, so best fit is what lets a longer translation adapt its font
    // size to them.
    text->SetResizeTextForBestFit(true);
    return text;
}

// A kit button whose label follows the selected language.
engine::Button* Button(engine::GameObject* parent, const char* name, engine::Vector2 size, engine::Vector2 position,
                       const char* key, Kind kind) {
    // Filled by the kit through the out parameter; if it stays null, there is nothing to attach
    // the key to.
    engine::Text* label = nullptr;
    engine::Button* button = UIPanelKit::CreateButton(parent, name, size, position, Ui(key), kind, &label);
    if (label != nullptr)
        UILocalizedText::Attach(*label, key);
    return button;
}

// A kit window whose title follows the selected language.
UIPanelKit::Window Window(engine::GameObject* canvas, const char* name, engine::Vector2 size, const char* key) {
    UIPanelKit::Window window = UIPanelKit::CreateWindow(canvas, name, size, Ui(key));
    if (window.title != nullptr)
        UILocalizedText::Attach(*window.title, key);
    return window;
}

} // namespace

UIAccountWithdrawPopup* UIAccountPopupsBuilder::BuildAccountWithdraw(engine::GameObject* canvas) {
    const UIStyle& style = UIStyle::Shipped();
    // Declared outside the block because both are still needed after the batch has ended.
    UIAccountWithdrawPopup* panel = nullptr;
    UIPanelKit::Window window;
    {
        // The batch lasts until the end of this block, by which time the component is added and
        // its handles are filled. Keep new handles inside the block, so that the panel is complete
        // when the batch ends.
        engine::SpawnBatch batch;
        window = Window(canvas, "AccountWithdraw", WithdrawSize, "Popup/AccountWithdraw/Title");
        panel = window.root->AddComponent<UIAccountWithdrawPopup>();
        UIPanelKit::AttachClose(window, *panel);
        engine::GameObject* body = window.body;
        // No key is attached here, since the panel decides which notification to show.
        panel->txtNotification = AddLabel(body, "Notification", {800.0f, 360.0f}, {0.0f, 180.0f}, style.textSizes.body);

        // The field takes the same place as the ServiceCenter button below, both centred at y -90.
        // Nothing here hides either of them, so it is up to the panel to show one at a time.
        engine::GameObject* fieldObject =
            WidgetFactory::CreateCentred("InputWithdraw", body, {700.0f, 120.0f}, {0.0f, -90.0f});
        WidgetFactory::AddImage(*fieldObject, style.colors.card);
        auto* field = fieldObject->AddComponent<engine::InputField>();
        // Both texts are children of the field and share one box, 20 units in from its left and
        // right edges, so the placeholder lies exactly where the typed text appears.
        engine::Text* typed = AddLabel(fieldObject, "Text", {660.0f, 110.0f}, {}, style.textSizes.body);
        engine::Text* placeholder = AddLabel(fieldObject, "Placeholder", {660.0f, 110.0f}, {}, style.textSizes.body);
        placeholder->SetColor(style.colors.mutedInk);
        // Only the placeholder gets a key; the other text belongs to what the player types.
        UILocalizedText::Attach(*placeholder, "Popup/AccountWithdraw/Placeholder");
        field->SetTextComponent(typed);
        field->SetPlaceholder(placeholder);
        // The limit also bounds what the panel can ask for: a withdrawWord of more than 32
        // characters could not be typed in full.
        field->SetCharacterLimit(32);
        panel->inputWithdraw = field;

        // With a button width of 360 this gives -200 and 200: the left button covers x from -380
        // to -20 and the right one from 20 to 380, which leaves the gap of 40.
        const float left = -(ButtonSize.x + 40.0f) * 0.5f;
        const float right = -left;
        panel->btnServiceCenter = Button(body, "ServiceCenter", WideButtonSize, {0.0f, -90.0f},
                                         "Popup/AccountWithdraw/ServiceCenter", Kind::Second);
        panel->btnCancel =
            Button(body, "Cancel", ButtonSize, {left, ButtonsY}, "Popup/AccountWithdraw/Cancel", Kind::Second);
        // StartWithdraw and Withdraw share the right-hand place, and the wide EndWithdraw lies
        // across both places of the row, from x -300 to 300. They belong to different steps, and
        // the panel has to switch them through its handles.
        panel->btnStartWithdraw =
            Button(body, "StartWithdraw", ButtonSize, {right, ButtonsY}, "Popup/AccountWithdraw/Start", Kind::Danger);
        panel->btnWithdraw =
            Button(body, "Withdraw", ButtonSize, {right, ButtonsY}, "Popup/AccountWithdraw/Withdraw", Kind::Danger);
        panel->btnEndWithdraw =
            Button(body, "EndWithdraw", WideButtonSize, {0.0f, ButtonsY}, "Popup/AccountWithdraw/End", Kind::Main);
        // These are not tied to a widget; the panel receives them as data and resolves them when
        // it needs the text.
        panel->withdrawWord = Ui("Popup/AccountWithdraw/Word");
        panel->localService = Ui("Popup/AccountWithdraw/Service");
        panel->localInputText = Ui("Popup/AccountWithdraw/InputText");
        panel->localBye = Ui("Popup/AccountWithdraw/Bye");
        panel->localWithdrawFailed = Ui("Popup/AccountWithdraw/Failed");
    }
    // Hidden only after the batch has ended, so the popup is returned inactive and waits to be
    // opened.
    window.root->SetActive(false);
    return panel;
}

UIOpinionPollPopup* UIAccountPopupsBuilder::BuildOpinionPoll(engine::GameObject* canvas) {
    const UIStyle& style = UIStyle::Shipped();
    UIOpinionPollPopup* panel = nullptr;
    UIPanelKit::Window window;
    {
        engine::SpawnBatch batch;
        window = Window(canvas, "OpinionPoll", PollSize, "Popup/OpinionPoll/Title");
        panel = window.root->AddComponent<UIOpinionPollPopup>();
        UIPanelKit::AttachClose(window, *panel);
        // The question does not change, so the label gets its key here and the panel keeps no
        // handle to it.
        UILocalizedText::Attach(
            *AddLabel(window.body, "Question", {800.0f, 300.0f}, {0.0f, 90.0f}, style.textSizes.title),
            "Popup/OpinionPoll/Question");
        // Half of 360 plus 40 gives 200, so No sits at -200 and Yes at 200 with 40 units between
        // them.
        const float x = (ButtonSize.x + 40.0f) * 0.5f;
        panel->btnNo = Button(window.body, "No", ButtonSize, {-x, -200.0f}, "Popup/OpinionPoll/No", Kind::Second);
        panel->btnYes = Button(window.body, "Yes", ButtonSize, {x, -200.0f}, "Popup/OpinionPoll/Yes", Kind::Main);
    }
    window.root->SetActive(false);
    return panel;
}

UIRequestReviewPopup* UIAccountPopupsBuilder::BuildRequestReview(engine::GameObject* canvas) {
    const UIStyle& style = UIStyle::Shipped();
    UIRequestReviewPopup* panel = nullptr;
    UIPanelKit::Window window;
    {
        engine::SpawnBatch batch;
        window = Window(canvas, "RequestReview", ReviewSize, "Popup/RequestReview/Title");
        panel = window.root->AddComponent<UIRequestReviewPopup>();
        UIPanelKit::AttachClose(window, *panel);
        // A smiling or a sorry face drawn from the style's colours: a round card with the face's sign on it.
        auto face = [&](const char* name, const char* key, engine::Color color) {
            // Both faces are created at the same place, so only one should be active at a time;
            // the panel gets each object to switch.
            engine::GameObject* picture =
                WidgetFactory::CreateCentred(name, window.body, {300.0f, 300.0f}, {0.0f, 260.0f});
            // The colour multiplies the pale card sprite, which is how one sprite serves both
            // faces.
            WidgetFactory::AddImage(*picture, color, style.sprites.card);
            // The sign is a child of the picture, so switching the picture off takes the sign with
            // it.
            UILocalizedText::Attach(*AddLabel(picture, "Sign", {260.0f, 260.0f}, {}, style.textSizes.title), key);
            return picture;
        };
        panel->positiveData.goImage = face("PositiveImage", "Popup/RequestReview/PositiveSign", style.colors.enough);
        panel->negativeData.goImage = face("NegativeImage", "Popup/RequestReview/NegativeSign", style.colors.mutedInk);
        panel->positiveData.localComment = Ui("Popup/RequestReview/Positive");
        panel->negativeData.localComment = Ui("Popup/RequestReview/Negative");
        // One label serves both comments, so it gets no key. The parts stack without overlap: the
        // face covers y from 110 to 410, this label from -200 to 80 and the buttons from -395 to
        // -265.
        panel->txtComment = AddLabel(window.body, "Comment", {800.0f, 280.0f}, {0.0f, -60.0f}, style.textSizes.body);
        const float x = (ButtonSize.x + 40.0f) * 0.5f;
        panel->btnNo = Button(window.body, "No", ButtonSize, {-x, -330.0f}, "Popup/RequestReview/No", Kind::Second);
        panel->btnYes = Button(window.body, "Yes", ButtonSize, {x, -330.0f}, "Popup/RequestReview/Yes", Kind::Main);
    }
    window.root->SetActive(false);
    return panel;
}

// The views point at string literals, so they stay valid after the vector is gone. The list is
// kept by hand and includes the keys that reach a panel only as data, such as the withdraw word.
std::vector<std::string_view> UIAccountPopupsBuilder::TextKeys() {
    return {"Popup/AccountWithdraw/Title",
            "Popup/AccountWithdraw/Placeholder",
            "Popup/AccountWithdraw/ServiceCenter",
            "Popup/AccountWithdraw/Cancel",
            "Popup/AccountWithdraw/Start",
            "Popup/AccountWithdraw/Withdraw",
            "Popup/AccountWithdraw/End",
            "Popup/AccountWithdraw/Word",
            "Popup/AccountWithdraw/Service",
            "Popup/AccountWithdraw/InputText",
            "Popup/AccountWithdraw/Bye",
            "Popup/AccountWithdraw/Failed",
            "Popup/OpinionPoll/Title",
            "Popup/OpinionPoll/Question",
            "Popup/OpinionPoll/No",
            "Popup/OpinionPoll/Yes",
            "Popup/RequestReview/Title",
            "Popup/RequestReview/PositiveSign",
            "Popup/RequestReview/NegativeSign",
            "Popup/RequestReview/Positive",
            "Popup/RequestReview/Negative",
            "Popup/RequestReview/No",
            "Popup/RequestReview/Yes"};
}
