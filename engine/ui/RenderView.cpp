#include "engine/ui/RenderView.h"

#include "engine/camera/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

RenderView::RenderView() {
    SetColor(Color{0.0f, 0.0f, 0.0f, 0.0f});
}

Camera* RenderView::camera() {
    EnsureCamera();
    return _camera.Get();
}

const Camera* RenderView::camera() const {
    return _camera.Get();
}

void RenderView::EnsureCamera() {
    if (_camera)
        return;
    if (GameObject* stale = _cameraObject.Get())
        Object::Destroy(stale);
    // Made under the widget so that it joins the widget's scene, then moved to that scene's root.
    GameObject* object = GameObject::Create(gameObject().Name() + "Camera", &gameObject());
    object->SetParent(nullptr, false);
    // On only between the view's own enable and disable: a widget built active and hidden before its first enable
    // never hears of its hiding.
    object->SetActive(_shown);
    _cameraObject = object;
    _camera = object->AddComponent<Camera>();
}

Rect RenderView::ScreenRect() const {
    const RectTransform* rt = rectTransform();
    if (rt == nullptr)
        return {};
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const Vector2 corner : rt->GetScreenCorners()) {
        minX = std::min(minX, corner.x);
        minY = std::min(minY, corner.y);
        maxX = std::max(maxX, corner.x);
        maxY = std::max(maxY, corner.y);
    }
    return Rect{minX, minY, maxX - minX, maxY - minY};
}

void RenderView::FitCamera() const {
    Camera* view = _camera.Get();
    if (view == nullptr)
        return;
    // A screen canvas takes up a change of screen size in the layout pass, which may come later in the frame.
    if (Canvas* root = canvas() ? canvas()->rootCanvas() : nullptr)
        root->Refresh();
    const float width = static_cast<float>(Screen::width()), height = static_cast<float>(Screen::height());
    const Rect pixels = ScreenRect();
    view->SetRect(Rect{pixels.x / width, pixels.y / height, pixels.width / width, pixels.height / height});
}

void RenderView::OnEnable() {
    _shown = true;
    EnsureCamera();
    if (GameObject* object = _cameraObject.Get())
        object->SetActive(true);
    FitCamera();
}

void RenderView::OnDisable() {
    _shown = false;
    if (GameObject* object = _cameraObject.Get())
        object->SetActive(false);
}

void RenderView::LateUpdate() {
    FitCamera();
}

void RenderView::OnDestroy() {
    Graphic::OnDestroy();
    if (GameObject* object = _cameraObject.Get())
        Object::Destroy(object);
    _cameraObject = {};
    _camera = {};
}

} // namespace engine
