#include "vantor/UI/UIConfirmPanelBuilder.h"

#include "engine/ui/RectTransform.h"
#include "vantor/UI/PanelAnimation.h"
#include "vantor/UI/WidgetFactory.h"

namespace Vantor::UI {

namespace {

constexpr engine::Color kBackdrop{0.0f, 0.0f, 0.0f, 0.6f};
constexpr engine::Color kBox{0.98f, 0.96f, 0.92f, 1.0f};
constexpr engine::Color kInk{0.22f, 0.18f, 0.16f, 1.0f};
constexpr engine::Color kOk{0.36f, 0.66f, 0.42f, 1.0f};
constexpr engine::Color kCancel{0.62f, 0.60f, 0.58f, 1.0f};

constexpr float kMargin = 60.0f;
constexpr float kTitleHeight = 120.0f;
constexpr engine::Vector2 kButtonSize{340.0f, 120.0f};
constexpr float kButtonGap = 40.0f;
constexpr int kTitleFont = 56;
constexpr int kNotificationFont = 46;
constexpr int kButtonFont = 50;

} // namespace

engine::GameObject* UIConfirmPanelBuilder::CreateRoot(engine::GameObject* parent, const Options& options) {
    engine::GameObject* root = WidgetFactory::CreateStretched(options.name, parent);
    WidgetFactory::AddImage(*root, kBackdrop);
    if (options.animated)
        PanelAnimation::Attach(*root);
    return root;
}

void UIConfirmPanelBuilder::Assemble(UIConfirmPanel& panel, engine::GameObject& root, const Options& options) {
    engine::GameObject* box = WidgetFactory::CreateCentred("Box", &root, options.boxSize);
    WidgetFactory::AddImage(*box, kBox);

    float top = kMargin;
    if (options.withTitle) {
        engine::GameObject* title = WidgetFactory::CreateWidget("Title", box);
        auto& rect = engine::RectTransform::Ensure(*title);
        rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        rect.SetPivot({0.5f, 1.0f});
        rect.SetSizeDelta({-2.0f * kMargin, kTitleHeight});
        rect.SetAnchoredPosition({0.0f, -kMargin * 0.5f});
        engine::Text* text = WidgetFactory::AddText(*title, kTitleFont, engine::TextAnchor::MiddleCenter, kInk);
        text->SetFontStyle(engine::FontStyle::Bold);
        panel.txtTitle = text;
        top = kMargin * 0.5f + kTitleHeight + kMargin * 0.5f;
    }

    const float buttonsTop = kMargin + kButtonSize.y + kMargin * 0.5f;
    engine::GameObject* notification = WidgetFactory::CreateWidget("Notification", box);
    auto& notificationRect = engine::RectTransform::Ensure(*notification);
    notificationRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    notificationRect.SetOffsetMin({kMargin, buttonsTop});
    notificationRect.SetOffsetMax({-kMargin, -top});
    panel.txtNotification =
        WidgetFactory::AddText(*notification, kNotificationFont, engine::TextAnchor::MiddleCenter, kInk);

    const float buttonY = -options.boxSize.y * 0.5f + kMargin + kButtonSize.y * 0.5f;
    const float okX = options.withCancel ? (kButtonSize.x + kButtonGap) * 0.5f : 0.0f;
    engine::Text* okLabel = nullptr;
    panel.btnOK = WidgetFactory::CreateButton("OK", box, kButtonSize, {okX, buttonY}, kOk, kButtonFont, &okLabel);
    panel.txtConfirm = okLabel;
    if (options.withCancel) {
        engine::Text* cancelLabel = nullptr;
        panel.btnCancel = WidgetFactory::CreateButton("Cancel", box, kButtonSize, {-okX, buttonY}, kCancel, kButtonFont,
                                                      &cancelLabel);
        panel.txtCancel = cancelLabel;
    }

    panel.defaultTitle = options.defaultTitle;
    panel.defaultConfirm = options.defaultConfirm;
    panel.defaultCancel = options.defaultCancel;
    panel.sfxOpen = options.sfxOpen;
}

} // namespace Vantor::UI
