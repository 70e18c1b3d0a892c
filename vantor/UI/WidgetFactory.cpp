/*
 * Builds interface objects in layers: CreateWidget makes an object with a rect transform,
 * CreateStretched and CreateCentred lay it out, and CreateButton combines them with an image and a
 * text. The returned pointers refer to components or objects already attached to the hierarchy, so
 * callers only adjust them further.
 */
#include "vantor/UI/WidgetFactory.h"

#include "engine/ui/CanvasScaler.h"

namespace Vantor::UI {

engine::GameObject* WidgetFactory::CreateScreenCanvas(const std::string& name, int sortingOrder,
                                                      engine::GameObject* parent) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    engine::RectTransform::Ensure(*object);
    object->AddComponent<engine::CanvasScaler>();
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(sortingOrder);
    return object;
}

engine::GameObject* WidgetFactory::CreateWidget(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    engine::RectTransform::Ensure(*object);
    return object;
}

engine::GameObject* WidgetFactory::CreateStretched(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* object = CreateWidget(name, parent);
    Stretch(engine::RectTransform::Ensure(*object));
    return object;
}

engine::GameObject* WidgetFactory::CreateCentred(const std::string& name, engine::GameObject* parent,
                                                 engine::Vector2 size, engine::Vector2 position) {
    engine::GameObject* object = CreateWidget(name, parent);
    // CreateWidget has already given the object its rect transform; this call fetches it for the
    // layout.
    engine::RectTransform& rect = engine::RectTransform::Ensure(*object);
    // With both anchors on one point the size delta is the full size, and with a centred pivot the
    // position is that of the centre: (0, 300) puts it 300 units above the parent's centre.
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

void WidgetFactory::Stretch(engine::RectTransform& rect) {
    // The anchors sit on the parent's opposite corners, so the size delta is added to the parent's
    // size. Zero therefore matches the parent exactly and keeps matching it when it is resized.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({0.0f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
}

engine::Image* WidgetFactory::AddImage(engine::GameObject& object, engine::Color color, const std::string& sprite) {
    auto* image = object.AddComponent<engine::Image>();
    image->SetColor(color);
    // Without a name the image gets no sprite and only its colour is set.
    if (!sprite.empty())
        image->SetSprite(sprite);
    return image;
}

engine::Text* WidgetFactory::AddText(engine::GameObject& object, int fontSize, engine::TextAnchor alignment,
                                     engine::Color color) {
    auto* text = object.AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->SetAlignment(alignment);
    text->SetColor(color);
    // Text takes no pointer hits, so a label lying over a button does not catch the clicks meant
    // for it.
    text->SetRaycastTarget(false);
    return text;
}

engine::Button* WidgetFactory::CreateButton(const std::string& name, engine::GameObject* parent, engine::Vector2 size,
                                            engine::Vector2 position, engine::Color color, int fontSize,
                                            engine::Text** label) {
    engine::GameObject* object = CreateCentred(name, parent, size, position);
    engine::Image* background = AddImage(*object, color);
    auto* button = object->AddComponent<engine::Button>();
    // The button shows its state changes on this graphic, so the background has to exist first.
    button->SetTargetGraphic(background);

    // The label is a child of the button, so it is drawn over the background and follows the
    // button's size.
    engine::GameObject* labelObject = CreateStretched("Label", object);
    engine::Text* text = AddText(*labelObject, fontSize, engine::TextAnchor::MiddleCenter, engine::Color::White());
    if (label)
        *label = text;
    return button;
}

} // namespace Vantor::UI
