/*
 * Creates the widgets of a confirm panel in two steps that Build runs in order: CreateRoot makes
 * the covering backdrop, then, once the panel component is on it, Assemble adds the box and stores
 * its labels and buttons in the panel's fields. UIConfirmPanel::Awake subscribes only to buttons
 * already stored there, so the wiring has to come before it runs.
 */
#include "vantor/UI/UIConfirmPanelBuilder.h"

#include "engine/ui/RectTransform.h"
#include "vantor/UI/PanelAnimation.h"
#include "vantor/UI/WidgetFactory.h"

namespace Vantor::UI {

engine::GameObject* UIConfirmPanelBuilder::CreateRoot(engine::GameObject* parent, const Options& options) {
    engine::GameObject* root = WidgetFactory::CreateStretched(options.name, parent);
    WidgetFactory::AddImage(*root, options.backdrop);
    // UIPanel::Awake looks for an Animator on its own object; without one the panel opens and
    // closes at once.
    if (options.animated)
        PanelAnimation::Attach(*root);
    return root;
}

void UIConfirmPanelBuilder::Assemble(UIConfirmPanel& panel, engine::GameObject& root, const Options& options) {
    engine::GameObject* box = WidgetFactory::CreateCentred("Box", &root, options.boxSize);
    WidgetFactory::AddImage(*box, options.box);

    float top = options.margin;
    if (options.withTitle) {
        engine::GameObject* title = WidgetFactory::CreateWidget("Title", box);
        auto& rect = engine::RectTransform::Ensure(*title);
        rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        rect.SetPivot({0.5f, 1.0f});
        // The anchors stretch across the box, so a negative width insets it: 880 - 2 * 60 = 760
        // wide by default.
        rect.SetSizeDelta({-2.0f * options.margin, options.titleHeight});
        rect.SetAnchoredPosition({0.0f, -options.margin * 0.5f});
        engine::Text* text =
            WidgetFactory::AddText(*title, options.titleFont, engine::TextAnchor::MiddleCenter, options.ink);
        text->SetFontStyle(engine::FontStyle::Bold);
        panel.txtTitle = text;
        // Space above the notification: 30 + 120 + 30 = 180 by default, against the plain margin
        // of 60 without a title.
        top = options.margin * 0.5f + options.titleHeight + options.margin * 0.5f;
    }

    // 60 + 120 + 30 = 210 by default, which leaves a titled box 760 - 210 - 180 = 370 for the
    // notification.
    const float buttonsTop = options.margin + options.buttonSize.y + options.margin * 0.5f;
    engine::GameObject* notification = WidgetFactory::CreateWidget("Notification", box);
    auto& notificationRect = engine::RectTransform::Ensure(*notification);
    notificationRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    notificationRect.SetOffsetMin({options.margin, buttonsTop});
    notificationRect.SetOffsetMax({-options.margin, -top});
    panel.txtNotification =
        WidgetFactory::AddText(*notification, options.notificationFont, engine::TextAnchor::MiddleCenter, options.ink);

    // Measured from the box centre: -380 + 60 + 60 = -260 by default.
    const float buttonY = -options.boxSize.y * 0.5f + options.margin + options.buttonSize.y * 0.5f;
    // With both buttons, (340 + 40) / 2 = 190 puts OK at 190 and cancel at -190, their edges 40
    // apart; alone, OK is centred.
    const float okX = options.withCancel ? (options.buttonSize.x + options.buttonGap) * 0.5f : 0.0f;
    engine::Text* okLabel = nullptr;
    panel.btnOK = WidgetFactory::CreateButton("OK", box, options.buttonSize, {okX, buttonY}, options.okButton,
                                              options.buttonFont, &okLabel);
    panel.txtConfirm = okLabel;
    // When left out, the cancel handles stay empty, which Awake and SetText skip.
    if (options.withCancel) {
        engine::Text* cancelLabel = nullptr;
        panel.btnCancel = WidgetFactory::CreateButton("Cancel", box, options.buttonSize, {-okX, buttonY},
                                                      options.cancelButton, options.buttonFont, &cancelLabel);
        panel.txtCancel = cancelLabel;
    }

    panel.defaultTitle = options.defaultTitle;
    panel.defaultConfirm = options.defaultConfirm;
    panel.defaultCancel = options.defaultCancel;
    panel.sfxOpen = options.sfxOpen;
}

} // namespace Vantor::UI
