/*
 * Assembles the icon popup and the nickname popup in code: each Assemble method creates a window,
 * lays widgets out on its body, adds the popup component to the window root and finally hands that
 * component the widgets it drives. Build runs both inside one spawn batch and hides the results
 * afterwards. Positions are offsets from the parent's centre with y growing upwards, so the
 * layouts work down from a positive top edge to a negative bottom. The builder only wires;
 * reacting to input is left to the components.
 */
#include "game/ui/profile/UIProfilePopupsBuilder.h"

#include "game/ui/UIGridList.h"
#include "game/ui/UILocalizedText.h"
#include "game/ui/UIPanelKit.h"
#include "game/ui/UIPanelParts.h"
#include "game/ui/UIStyle.h"
#include "game/ui/profile/UIEditIconScrollerController.h"
#include "game/ui/profile/UIEditIconScrollerView.h"
#include "game/ui/profile/UIEditUserIconPopup.h"
#include "game/ui/profile/UIEditUserNicknamePopup.h"

#include "engine/core/SpawnBatch.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "vantor/UI/WidgetFactory.h"

using Vantor::Localization::LocalizationData;
using Vantor::Localization::LocalizationTable;
using Vantor::UI::WidgetFactory;

namespace {

// Pairs a key with the UI table, for the kit calls that take LocalizationData.
// UILocalizedText::Attach is given the bare key instead.
LocalizationData UI(const char* key) {
    return LocalizationData(LocalizationTable::UI, key);
}

// Serves as both the spacing between blocks and the padding inside cards, so changing it moves the
// icon grid as well as the text insets.
constexpr float kProfilePopupsGap = 24.0f;
constexpr engine::Vector2 kSubmit{360.0f, 120.0f};

} // namespace

// Returns raw pointers to components that live on objects under the canvas; the caller gets no
// ownership through Built.
UIProfilePopupsBuilder::Built UIProfilePopupsBuilder::Build(engine::GameObject* canvas) {
    Built built;
    {
        // The inner braces end the batch before either popup is deactivated. Both popups are
        // therefore fully wired while the batch is open, and hiding them is a separate step after
        // it; keep the SetActive calls outside the block.
        engine::SpawnBatch batch;
        built.icon = AssembleIcon(canvas);
        built.nickname = AssembleNickname(canvas);
    }
    built.icon->gameObject().SetActive(false);
    built.nickname->gameObject().SetActive(false);
    return built;
}

// Stacks three blocks down the body: the preview with its hint, the icon grid, and the submit
// button. The grid takes whatever height the other two leave.
UIEditUserIconPopup* UIProfilePopupsBuilder::AssembleIcon(engine::GameObject* canvas) {
    const UIStyle& style = UIStyle::Shipped();
    const engine::Vector2 frame{1000.0f, 1700.0f};
    const UIPanelKit::Window window =
        UIPanelKit::CreateWindow(canvas, "EditUserIconPopup", frame, UI("Profile/Icon/Title"));
    engine::GameObject* body = window.body;
    auto* popup = window.root->AddComponent<UIEditUserIconPopup>();
    const float width = 880.0f;
    const float top = 750.0f;

    const engine::Vector2 preview{220.0f, 220.0f};
    // Centre of a preview whose top edge would touch the body's top: 750 - 110 = 640. The later
    // uses subtract one more gap, giving 616, because the card is a gap larger on each side and
    // its own top edge must stay at 750.
    const float previewY = top - preview.y * 0.5f;
    UIPanelParts::Card(body, "PreviewCard", {preview.x + 2 * kProfilePopupsGap, preview.y + 2 * kProfilePopupsGap},
                       {-220.0f, previewY - kProfilePopupsGap});
    engine::GameObject* previewObject =
        WidgetFactory::CreateCentred("Preview", body, preview, {-220.0f, previewY - kProfilePopupsGap});
    engine::Image* image = WidgetFactory::AddImage(*previewObject, engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    engine::Text* hint = UIPanelParts::Label(body, "Hint", {480.0f, preview.y}, {180.0f, previewY - kProfilePopupsGap},
                                             style.textSizes.body, engine::TextAnchor::MiddleLeft);
    UILocalizedText::Attach(*hint, "Profile/Icon/Hint");

    // The card is 220 + 2 * 24 = 268 high and ends at 750 - 268 = 482; the third gap separates it
    // from the grid, which starts at 458.
    const float gridTop = top - preview.y - 3 * kProfilePopupsGap;
    // The submit button fills -750 to -630, and one gap above it puts the grid's lower edge at
    // -606. The grid is thus 458 + 606 = 1064 high, centred at -74.
    const float gridBottom = -top + kSubmit.y + kProfilePopupsGap;
    const engine::Vector2 gridSize{width, gridTop - gridBottom};
    engine::GameObject* page =
        WidgetFactory::CreateCentred("IconList", body, gridSize, {0.0f, (gridTop + gridBottom) * 0.5f});
    engine::RecyclingScrollList* list = UIPanelParts::List(page, "Scroller", gridSize, {}, 12.0f);
    auto* controller = page->AddComponent<UIEditIconScrollerController>();
    controller->scroller = list;
    controller->numberOfCellsPerRow = 4;
    controller->cellSpacing = 20.0f;
    // Four cells in a row have three spacings between them: (880 - 3 * 20) / 4 = 205 wide. The 4
    // and the 3 must follow numberOfCellsPerRow, and the cell height of 236 has to stay below the
    // row height of 250.
    controller->cellSize = {(width - 3 * controller->cellSpacing) / 4.0f, 236.0f};
    controller->rowHeight = 250.0f;
    auto* view = page->AddComponent<UIEditIconScrollerView>();
    view->uiEditIconScrollerController = controller;

    engine::Button* submit =
        UIPanelKit::CreateButton(body, "Submit", kSubmit, {0.0f, -top + kSubmit.y * 0.5f}, UI("Profile/Icon/Submit"));
    // Nothing has been picked at build time, so the button starts disabled; the popup gets hold of
    // it through _submitBtn.
    submit->SetInteractable(false);

    // The component was added before its widgets existed, so its references are empty until here.
    // The close button is also stored on the popup, besides being connected by AttachClose.
    popup->view = view;
    popup->_image = image;
    popup->_closeBtn = window.close;
    popup->_submitBtn = submit;
    UIPanelKit::AttachClose(window, *popup);
    return popup;
}

// Places its rows at fixed heights, from the hint at 300 down to the submit button at -250. Unlike
// the icon popup, nothing is derived from the frame, so a taller row needs its neighbours moved by
// hand.
UIEditUserNicknamePopup* UIProfilePopupsBuilder::AssembleNickname(engine::GameObject* canvas) {
    const UIStyle& style = UIStyle::Shipped();
    const engine::Vector2 frame{960.0f, 1000.0f};
    const UIPanelKit::Window window =
        UIPanelKit::CreateWindow(canvas, "EditUserNicknamePopup", frame, UI("Profile/Nickname/Title"));
    engine::GameObject* body = window.body;
    auto* popup = window.root->AddComponent<UIEditUserNicknamePopup>();
    const float width = 840.0f;

    engine::Text* hint = UIPanelParts::Label(body, "Hint", {width, 120.0f}, {0.0f, 300.0f}, style.textSizes.body,
                                             engine::TextAnchor::MiddleCenter);
    UILocalizedText::Attach(*hint, "Profile/Nickname/Hint");

    engine::GameObject* fieldObject = UIPanelParts::Card(body, "InputNickname", {width, 130.0f}, {0.0f, 150.0f});
    // The card's picture takes the tap that focuses the field.
    fieldObject->GetComponent<engine::Image>()->SetRaycastTarget(true);
    auto* field = fieldObject->AddComponent<engine::InputField>();
    // The typed text and the placeholder occupy the same rectangle, 840 - 2 * 24 = 792 wide, so
    // the text does not shift when one gives way to the other. Neither takes raycasts, which
    // leaves the tap to the card beneath.
    engine::Text* typed = UIPanelParts::Label(fieldObject, "Text", {width - 2 * kProfilePopupsGap, 120.0f}, {},
                                              style.textSizes.title, engine::TextAnchor::MiddleCenter);
    engine::Text* placeholder = UIPanelParts::Label(fieldObject, "Placeholder", {width - 2 * kProfilePopupsGap, 120.0f},
                                                    {}, style.textSizes.title, engine::TextAnchor::MiddleCenter);
    placeholder->SetColor(style.colors.mutedInk);
    UILocalizedText::Attach(*placeholder, "Profile/Nickname/Placeholder");
    typed->SetRaycastTarget(false);
    placeholder->SetRaycastTarget(false);
    field->SetTextComponent(typed);
    field->SetPlaceholder(placeholder);

    engine::Text* result = UIPanelParts::Label(body, "Result", {width, 90.0f}, {0.0f, 20.0f}, style.textSizes.body,
                                               engine::TextAnchor::MiddleCenter);
    result->SetColor(style.colors.insufficient);
    engine::Text* ticket = UIPanelParts::Label(body, "Ticket", {width, 80.0f}, {0.0f, -90.0f}, style.textSizes.body,
                                               engine::TextAnchor::MiddleCenter);

    engine::Button* submit =
        UIPanelKit::CreateButton(body, "Submit", kSubmit, {0.0f, -250.0f}, UI("Profile/Nickname/Submit"));
    // The field is empty when the popup is built, below the popup's default minimum of two, so
    // submission starts disabled.
    submit->SetInteractable(false);

    popup->inputNickname = field;
    popup->btn = submit;
    popup->ChangeItemAmount = ticket;
    popup->ResultText = result;
    UIPanelKit::AttachClose(window, *popup);
    return popup;
}

// Lists more keys than the builder attaches itself: the nickname messages from Changed to
// UnknownError are the defaults declared in UIEditUserNicknamePopup. A key added there or here
// belongs in this list too. The views point at string literals and stay valid for the whole run.
std::vector<std::string_view> UIProfilePopupsBuilder::TextKeys() {
    return {"Profile/Icon/Title",           "Profile/Icon/Hint",
            "Profile/Icon/Submit",          "Profile/Icon/Changed",
            "Profile/Nickname/Title",       "Profile/Nickname/Hint",
            "Profile/Nickname/Placeholder", "Profile/Nickname/Submit",
            "Profile/Nickname/Changed",     "Profile/Nickname/Invalid",
            "Profile/Nickname/Duplicated",  "Profile/Nickname/Ask",
            "Profile/Nickname/NoTicket",    "Profile/Nickname/UnknownError"};
}
