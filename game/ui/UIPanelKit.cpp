#include "game/ui/UIPanelKit.h"

#include "game/ui/UIStyle.h"

#include "engine/ui/RectTransform.h"
#include "vantor/UI/PanelAnimation.h"
#include "vantor/UI/WidgetFactory.h"

using Vantor::UI::WidgetFactory;

UIPanelKit::Window UIPanelKit::CreateWindow(engine::GameObject* canvas, const std::string& name, engine::Vector2 size,
                                            const Vantor::Localization::LocalizationData& title) {
    const UIStyle& style = UIStyle::Shipped();
    Window window;
    window.root = WidgetFactory::CreateStretched(name, canvas);
    WidgetFactory::AddImage(*window.root, style.colors.backdrop);
    Vantor::UI::PanelAnimation::Attach(*window.root);

    window.frame = WidgetFactory::CreateCentred("Frame", window.root, size);
    WidgetFactory::AddImage(*window.frame, style.colors.panel);

    const float margin = style.margins.panel;
    engine::GameObject* bar = WidgetFactory::CreateWidget("Title", window.frame);
    auto& barRect = engine::RectTransform::Ensure(*bar);
    barRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    barRect.SetPivot({0.5f, 1.0f});
    // Room on both sides for the close button, so a long title stays centred and clear of it.
    barRect.SetSizeDelta({-2.0f * (margin + CloseButtonSize.x), TitleBarHeight});
    barRect.SetAnchoredPosition({0.0f, 0.0f});
    window.title =
        WidgetFactory::AddText(*bar, style.textSizes.title, engine::TextAnchor::MiddleCenter, style.colors.ink);
    window.title->SetFontStyle(engine::FontStyle::Bold);
    window.title->SetText(title.GetLocalizedString());

    const engine::Vector2 closeAt{size.x * 0.5f - margin * 0.5f - CloseButtonSize.x * 0.5f,
                                  size.y * 0.5f - (TitleBarHeight - CloseButtonSize.y) * 0.5f -
                                      CloseButtonSize.y * 0.5f};
    engine::Text* closeLabel = nullptr;
    window.close = WidgetFactory::CreateButton("Close", window.frame, CloseButtonSize, closeAt,
                                               style.colors.cancelButton, style.textSizes.body, &closeLabel);
    closeLabel->SetText(
        Vantor::Localization::LocalizationData(Vantor::Localization::LocalizationTable::UI, "Popup/Close")
            .GetLocalizedString());

    window.body = WidgetFactory::CreateWidget("Body", window.frame);
    auto& bodyRect = engine::RectTransform::Ensure(*window.body);
    bodyRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    bodyRect.SetOffsetMin({margin, margin});
    bodyRect.SetOffsetMax({-margin, -TitleBarHeight});
    return window;
}

void UIPanelKit::AttachClose(const Window& window, Vantor::UI::UIPanel& panel) {
    panel.closeButtons.emplace_back(window.close);
}

std::vector<engine::GameObject*> UIPanelKit::CreateGridRow(engine::GameObject* parent, int count,
                                                           engine::Vector2 cellSize, float spacing) {
    std::vector<engine::GameObject*> cells;
    const float width = count * cellSize.x + (count > 0 ? (count - 1) * spacing : 0.0f);
    for (int i = 0; i < count; ++i) {
        const float x = -width * 0.5f + cellSize.x * 0.5f + i * (cellSize.x + spacing);
        cells.push_back(WidgetFactory::CreateCentred("Cell " + std::to_string(i), parent, cellSize, {x, 0.0f}));
    }
    return cells;
}
