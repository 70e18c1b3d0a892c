#include "game/ui/UIPanelParts.h"

#include "game/ui/UIStyle.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "vantor/UI/WidgetFactory.h"

using Vantor::UI::WidgetFactory;

namespace {

constexpr int kSmallestText = 32;

} // namespace

engine::Text* UIPanelParts::Label(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                                  engine::Vector2 position, int fontSize, engine::TextAnchor anchor) {
    engine::GameObject* object = WidgetFactory::CreateCentred(name, parent, size, position);
    engine::Text* text = WidgetFactory::AddText(*object, fontSize, anchor, UIStyle::Shipped().colors.ink);
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMinSize(kSmallestText);
    text->SetResizeTextMaxSize(fontSize);
    text->SetRaycastTarget(false);
    return text;
}

engine::GameObject* UIPanelParts::Card(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                                       engine::Vector2 position) {
    engine::GameObject* card = WidgetFactory::CreateCentred(name, parent, size, position);
    WidgetFactory::AddImage(*card, UIStyle::Shipped().colors.card)->SetRaycastTarget(false);
    return card;
}

engine::Button* UIPanelParts::ActionButton(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                                           engine::Vector2 position,
                                           const Vantor::Localization::LocalizationData& label,
                                           engine::Text** labelOut) {
    const UIStyle& style = UIStyle::Shipped();
    engine::Text* text = nullptr;
    engine::Button* button =
        WidgetFactory::CreateButton(name, parent, size, position, style.colors.okButton, style.textSizes.button, &text);
    text->SetFontStyle(engine::FontStyle::Bold);
    text->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMinSize(kSmallestText);
    text->SetResizeTextMaxSize(style.textSizes.button);
    text->SetText(label.GetLocalizedString());
    if (labelOut != nullptr)
        *labelOut = text;
    return button;
}

engine::GameObject* UIPanelParts::Mark(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                                       engine::Vector2 position, const Vantor::Localization::LocalizationData& text,
                                       bool passClicks) {
    const UIStyle& style = UIStyle::Shipped();
    engine::GameObject* mark = WidgetFactory::CreateCentred(name, parent, size, position);
    WidgetFactory::AddImage(*mark, style.colors.muted)->SetRaycastTarget(!passClicks);
    engine::Text* label = Label(mark, "Text", size, {}, style.textSizes.body, engine::TextAnchor::MiddleCenter);
    label->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    label->SetFontStyle(engine::FontStyle::Bold);
    label->SetText(text.GetLocalizedString());
    mark->SetActive(false);
    return mark;
}

Vantor::UI::UIToggleSwitch* UIPanelParts::Tab(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                                              engine::Vector2 position,
                                              const Vantor::Localization::LocalizationData& label,
                                              engine::GameObject** badgeOut) {
    const UIStyle& style = UIStyle::Shipped();
    engine::GameObject* tab = WidgetFactory::CreateCentred(name, parent, size, position);
    engine::Image* background = WidgetFactory::AddImage(*tab, style.colors.card);
    engine::GameObject* lit = WidgetFactory::CreateStretched("On", tab);
    engine::Image* litImage = WidgetFactory::AddImage(*lit, style.colors.okButton);
    litImage->SetRaycastTarget(false);
    engine::Text* text =
        Label(tab, "Label", {size.x - 40.0f, size.y}, {}, style.textSizes.button, engine::TextAnchor::MiddleCenter);
    text->SetFontStyle(engine::FontStyle::Bold);
    text->SetText(label.GetLocalizedString());
    auto* toggle = tab->AddComponent<engine::Toggle>();
    toggle->SetTargetGraphic(background);
    toggle->SetGraphic(litImage);
    auto* toggleSwitch = tab->AddComponent<Vantor::UI::UIToggleSwitch>();
    toggleSwitch->toggle = toggle;

    const float badgeSize = 56.0f;
    engine::GameObject* badge = WidgetFactory::CreateCentred(
        "Badge", tab, {badgeSize, badgeSize}, {size.x * 0.5f - badgeSize * 0.5f, size.y * 0.5f - badgeSize * 0.5f});
    WidgetFactory::AddImage(*badge, style.colors.badge)->SetRaycastTarget(false);
    badge->SetActive(false);
    if (badgeOut != nullptr)
        *badgeOut = badge;
    return toggleSwitch;
}

engine::Slider* UIPanelParts::Bar(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                                  engine::Vector2 position) {
    const UIStyle& style = UIStyle::Shipped();
    engine::GameObject* bar = WidgetFactory::CreateCentred(name, parent, size, position);
    WidgetFactory::AddImage(*bar, style.colors.panel)->SetRaycastTarget(false);
    engine::GameObject* fill = WidgetFactory::CreateStretched("Fill", bar);
    WidgetFactory::AddImage(*fill, style.colors.okButton)->SetRaycastTarget(false);
    auto* slider = bar->AddComponent<engine::Slider>();
    slider->SetFillRect(&engine::RectTransform::Ensure(*fill));
    slider->SetMinValue(0.0f);
    slider->SetMaxValue(1.0f);
    slider->SetValueWithoutNotify(0.0f);
    slider->SetInteractable(false);
    return slider;
}

engine::RecyclingScrollList* UIPanelParts::List(engine::GameObject* parent, const std::string& name,
                                                engine::Vector2 size, engine::Vector2 position, float spacing) {
    engine::GameObject* object = WidgetFactory::CreateCentred(name, parent, size, position);
    WidgetFactory::AddImage(*object, {0.0f, 0.0f, 0.0f, 0.0f});
    object->AddComponent<engine::RectMask2D>();
    auto* list = object->AddComponent<engine::RecyclingScrollList>();
    list->SetSpacing(spacing);
    return list;
}
