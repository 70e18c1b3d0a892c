/*
 * Creates child text meshes once in Start; LateUpdate then copies the main text's content and
 * style onto them and places them around it. Running after the ordinary updates lets the copies
 * pick up a text changed in the same frame. Placement goes from world to screen and back, so the
 * outline's width is set in pixels, not world units. Dead destroys the copies and stops the
 * copying.
 */
#include "vantor/UI/TextMeshOutline.h"

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"

#include <array>

namespace Vantor::UI {

engine::Vector3 TextMeshOutline::GetOffset(int i) {
    static constexpr std::array<engine::Vector3, 8> offsets{{{0, 1, 0.1f},
                                                             {1, 1, 0.1f},
                                                             {1, 0, 0.1f},
                                                             {1, -1, 0.1f},
                                                             {0, -1, 0.1f},
                                                             {-1, -1, 0.1f},
                                                             {-1, 0, 0.1f},
                                                             {-1, 1, 0.1f}}};
    // In C++ the remainder of a negative number is negative, so 8 is added before the second
    // modulo: -1 gives 7, and 9 gives 1.
    const int index = ((i % 8) + 8) % 8;
    return offsets[static_cast<std::size_t>(index)];
}

void TextMeshOutline::Start() {
    _isDead = false;
    _textMesh = GetComponent<engine::TextMesh>();
    engine::TextMesh* main = _textMesh.Get();
    const int count = layer == Layer::OutlineLayer_8 ? 8 : 4;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* object = engine::GameObject::Create("outline");
        object->SetParent(&gameObject(), false);
        object->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        auto* mesh = object->AddComponent<engine::TextMesh>();
        if (main) {
            mesh->SetSortingLayerID(main->sortingLayerID());
            mesh->SetSortingOrder(main->sortingOrder() - 1);
        }
        _children.push_back({object, mesh});
    }
}

void TextMeshOutline::LateUpdate() {
    if (_isDead)
        return;
    engine::TextMesh* main = _textMesh.Get();
    if (!main)
        return;
    // The text itself takes the outline's alpha, so an alpha set on the text alone is overwritten
    // here.
    main->SetColor(main->color().WithAlpha(outlineColor.a));

    engine::Camera* camera = engine::Camera::Main();
    float size = pixelSize;
    // A side must be strictly above doubleResolution: at 1024, a 1024-pixel side keeps pixelSize
    // and a 1025-pixel one doubles it.
    if (resolutionDependant &&
        (engine::Screen::width() > doubleResolution || engine::Screen::height() > doubleResolution))
        size *= 2.0f;
    const engine::Vector3 screenPoint = camera ? camera->WorldToScreenPoint(transform().Position()) : engine::Vector3{};

    for (std::size_t i = 0; i < _children.size(); ++i) {
        engine::TextMesh* mesh = _children[i].textMesh.Get();
        engine::GameObject* object = _children[i].transform.Get();
        if (!mesh || !object)
            continue;
        mesh->SetColor(outlineColor);
        mesh->SetText(main->text());
        mesh->SetAlignment(main->alignment());
        mesh->SetAnchor(main->anchor());
        mesh->SetCharacterSize(main->characterSize());
        mesh->SetFont(main->font());
        mesh->SetFontSize(main->fontSize());
        mesh->SetFontStyle(main->fontStyle());
        mesh->SetRichText(main->richText());
        mesh->SetLineSpacing(main->lineSpacing());
        // The depth scales along with x and y: at size 2, copy 0 moves by (0, 2, 0.2). Without a
        // camera the copies still take the style but are not moved.
        if (camera)
            object->transform().SetPosition(
                camera->ScreenToWorldPoint(screenPoint + GetOffset(static_cast<int>(i)) * size));
        mesh->SetSortingLayerID(main->sortingLayerID());
        mesh->SetSortingOrder(main->sortingOrder() - 1);
    }
}

void TextMeshOutline::Dead() {
    // Once this is set, a further LateUpdate returns before it touches the text.
    _isDead = true;
    for (Child& child : _children)
        if (engine::GameObject* object = child.transform.Get())
            engine::Object::Destroy(object);
    _children.clear();
    engine::Object::Destroy(this);
}

} // namespace Vantor::UI
