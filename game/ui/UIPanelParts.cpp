/*
 * Supplies the smaller pieces a panel's body is made of, each centred at a position in its parent
 * and styled from UIStyle::Shipped. Pieces that only display turn off their raycast target, so
 * taps go to the control beneath; a list keeps its own to be dragged. Each function returns the
 * part its caller will change later, which for a picture is the inner view and not the card around
 * it. No SpawnBatch is opened here, so a caller that needs delayed waking holds one.
 */
#include "game/ui/UIPanelParts.h"

#include "game/ui/UILocalizedText.h"
#include "game/ui/UIStyle.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "vantor/UI/WidgetFactory.h"

using Vantor::UI::WidgetFactory;

namespace {

constexpr int kSmallestText = 32;
// The card's border left around a picture of the world.
constexpr float kPictureFrame = 20.0f;

} // namespace

engine::Text* UIPanelParts::Label(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                                  engine::Vector2 position, int fontSize, engine::TextAnchor anchor) {
    engine::GameObject* object = WidgetFactory::CreateCentred(name, parent, size, position);
    engine::Text* text = WidgetFactory::AddText(*object, fontSize, anchor, UIStyle::Shipped().colors.ink);
    // Long text shrinks from fontSize down to kSmallestText to stay inside size, so a translation
    // longer than expected needs no new layout.
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMinSize(kSmallestText);
    text->SetResizeTextMaxSize(fontSize);
    text->SetRaycastTarget(false);
    return text;
}

engine::GameObject* UIPanelParts::Card(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                                       engine::Vector2 position) {
    const UIStyle& style = UIStyle::Shipped();
    engine::GameObject* card = WidgetFactory::CreateCentred(name, parent, size, position);
    WidgetFactory::AddImage(*card, style.colors.card, style.sprites.card)->SetRaycastTarget(false);
    return card;
}

engine::GameObject* UIPanelParts::Mark(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                                       engine::Vector2 position, const Vantor::Localization::LocalizationData& text,
                                       bool passClicks) {
    const UIStyle& style = UIStyle::Shipped();
    engine::GameObject* mark = WidgetFactory::CreateCentred(name, parent, size, position);
    // Without passClicks the mark takes the pointer and so blocks the control it covers; with it,
    // taps go through. The label never takes the pointer, so this one flag decides for the whole
    // mark.
    WidgetFactory::AddImage(*mark, style.colors.mutedInk, style.sprites.chip)->SetRaycastTarget(!passClicks);
    engine::Text* label = Label(mark, "Text", size, {}, style.textSizes.body, engine::TextAnchor::MiddleCenter);
    // Replaces the ink colour Label gave, for contrast with the muted chip.
    label->SetColor(engine::Color::White());
    label->SetFontStyle(engine::FontStyle::Bold);
    UILocalizedText::Attach(*label, text);
    mark->SetActive(false);
    return mark;
}

engine::Slider* UIPanelParts::Bar(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                                  engine::Vector2 position) {
    const UIStyle& style = UIStyle::Shipped();
    engine::GameObject* bar = WidgetFactory::CreateCentred(name, parent, size, position);
    WidgetFactory::AddImage(*bar, style.colors.tab, style.sprites.chip)->SetRaycastTarget(false);
    engine::GameObject* fill = WidgetFactory::CreateStretched("Fill", bar);
    WidgetFactory::AddImage(*fill, style.colors.okButton, style.sprites.chip)->SetRaycastTarget(false);
    auto* slider = bar->AddComponent<engine::Slider>();
    // A slider serves as a progress bar: it has a fill and no handle, and the player cannot move
    // it. Values are fractions, so 30 of 120 is written as 0.25.
    slider->SetFillRect(&engine::RectTransform::Ensure(*fill));
    slider->SetMinValue(0.0f);
    slider->SetMaxValue(1.0f);
    // Starts empty without raising a change event.
    slider->SetValueWithoutNotify(0.0f);
    slider->SetInteractable(false);
    return slider;
}

engine::RecyclingScrollList* UIPanelParts::List(engine::GameObject* parent, const std::string& name,
                                                engine::Vector2 size, engine::Vector2 position, float spacing) {
    engine::GameObject* object = WidgetFactory::CreateCentred(name, parent, size, position);
    // Fully clear, but still a raycast target, so a drag that starts between two rows has
    // something to hit.
    WidgetFactory::AddImage(*object, {0.0f, 0.0f, 0.0f, 0.0f});
    // Clips rows that are partly scrolled out of the list's box.
    object->AddComponent<engine::RectMask2D>();
    auto* list = object->AddComponent<engine::RecyclingScrollList>();
    list->SetSpacing(spacing);
    return list;
}

engine::RenderView* UIPanelParts::Picture(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                                          engine::Vector2 position) {
    const UIStyle& style = UIStyle::Shipped();
    engine::GameObject* card = WidgetFactory::CreateCentred(name, parent, size, position);
    WidgetFactory::AddImage(*card, style.colors.tab, style.sprites.card)->SetRaycastTarget(false);
    // The view is smaller than its card by the frame on both sides: a 600 x 400 card holds a 560 x
    // 360 picture.
    engine::GameObject* picture = WidgetFactory::CreateCentred(
        "Render", card, {size.x - 2.0f * kPictureFrame, size.y - 2.0f * kPictureFrame}, {});
    auto* view = picture->AddComponent<engine::RenderView>();
    view->SetRaycastTarget(false);
    return view;
}
