#include "engine/ui/RectTransform.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneChanges.h"
#include "engine/ui/Canvas.h"

#include <cmath>

namespace engine {

namespace {

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

} // namespace

RectTransform* RectTransform::Of(const GameObject& object) {
    return object.GetComponent<RectTransform>();
}

RectTransform& RectTransform::Ensure(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>())
        return *rt;
    return *object.AddComponent<RectTransform>();
}

void RectTransform::Awake() {
    ApplyLayout();
}

void RectTransform::SetAnchorMin(Vector2 value) {
    _anchorMin = value;
    Changed();
}

void RectTransform::SetAnchorMax(Vector2 value) {
    _anchorMax = value;
    Changed();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    _anchorMin = min;
    _anchorMax = max;
    Changed();
}

void RectTransform::SetPivot(Vector2 value) {
    _pivot = value;
    Changed();
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    _anchoredPosition = value;
    Changed();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    _sizeDelta = value;
    Changed();
}

Vector2 RectTransform::offsetMin() const {
    return _anchoredPosition - Vector2{_sizeDelta.x * _pivot.x, _sizeDelta.y * _pivot.y};
}

Vector2 RectTransform::offsetMax() const {
    return _anchoredPosition + Vector2{_sizeDelta.x * (1.0f - _pivot.x), _sizeDelta.y * (1.0f - _pivot.y)};
}

void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 offset = value - offsetMin();
    _sizeDelta -= offset;
    _anchoredPosition += Vector2{offset.x * (1.0f - _pivot.x), offset.y * (1.0f - _pivot.y)};
    Changed();
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 offset = value - offsetMax();
    _sizeDelta += offset;
    _anchoredPosition += Vector2{offset.x * _pivot.x, offset.y * _pivot.y};
    Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const RectTransform* parent = ParentRect();
    const Vector2 parentSize = parent ? parent->Size() : Vector2{};
    if (axis == Axis::Horizontal)
        _sizeDelta.x = size - parentSize.x * (_anchorMax.x - _anchorMin.x);
    else
        _sizeDelta.y = size - parentSize.y * (_anchorMax.y - _anchorMin.y);
    Changed();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const bool horizontal = edge == Edge::Left || edge == Edge::Right;
    const bool fromEnd = edge == Edge::Right || edge == Edge::Top;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    if (horizontal) {
        _anchorMin.x = _anchorMax.x = anchor;
        _sizeDelta.x = size;
        _anchoredPosition.x = fromEnd ? -inset - size * (1.0f - _pivot.x) : inset + size * _pivot.x;
    } else {
        _anchorMin.y = _anchorMax.y = anchor;
        _sizeDelta.y = size;
        _anchoredPosition.y = fromEnd ? -inset - size * (1.0f - _pivot.y) : inset + size * _pivot.y;
    }
    Changed();
}

void RectTransform::RefreshLinks() const {
    if (_linksStamp == SceneChanges::Structure())
        return;
    GameObject* parent = gameObject().Parent();
    _parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    // The nearest canvas is this object's own or its parent's, which the parent's rect transform keeps too.
    _canvas = GetComponent<Canvas>();
    if (!_canvas && parent)
        _canvas = _parentRect ? _parentRect->GetCanvas() : parent->GetComponentInParent<Canvas>();
    _linksStamp = SceneChanges::Structure();
}

RectTransform* RectTransform::ParentRect() const {
    RefreshLinks();
    return _parentRect;
}

Vector2 RectTransform::Size() const {
    if (_sizeStamp == SceneChanges::Layout())
        return _size;
    const RectTransform* parent = ParentRect();
    if (!parent) {
        _size = _sizeDelta;
    } else {
        const Vector2 parentSize = parent->Size();
        _size = {parentSize.x * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x,
                 parentSize.y * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
    }
    _sizeStamp = SceneChanges::Layout();
    return _size;
}

Rect RectTransform::rect() const {
    const Vector2 size = Size();
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vector3 RectTransform::LayoutLocalPosition() const {
    const float z = transform().LocalPosition().z;
    const RectTransform* parent = ParentRect();
    if (!parent) {
        const Vector3 p = transform().LocalPosition();
        return {p.x, p.y, z};
    }
    const Rect pr = parent->rect();
    const float ax = pr.x + pr.width * Lerp(_anchorMin.x, _anchorMax.x, _pivot.x);
    const float ay = pr.y + pr.height * Lerp(_anchorMin.y, _anchorMax.y, _pivot.y);
    return {ax + _anchoredPosition.x, ay + _anchoredPosition.y, z};
}

void RectTransform::ApplyLayout() {
    if (ParentRect())
        transform().SetLocalPosition(LayoutLocalPosition());
    for (GameObject* child : gameObject().Children())
        if (auto* rt = child->GetComponent<RectTransform>())
            rt->ApplyLayout();
}

void RectTransform::Changed() {
    SceneChanges::LayoutChanged();
    ApplyLayout();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3{r.x, r.y, 0}, Vector3{r.x, r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0}, Vector3{r.xMax(), r.y, 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    // Nothing moved since they were worked out: the chain's positions are the ones written then, and so are these.
    if (_cornersStamp == SceneChanges::Geometry())
        return _worldCorners;
    // The chain above may have changed size since it last wrote its positions: bring it up to date first.
    std::vector<const RectTransform*> chain;
    for (const RectTransform* rt = this; rt; rt = rt->ParentRect())
        chain.push_back(rt);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if ((*it)->ParentRect())
            (*it)->transform().SetLocalPosition((*it)->LayoutLocalPosition());
    auto corners = GetLocalCorners();
    for (auto& c : corners)
        c = transform().TransformPoint(c);
    // Taken after the writes above, which count as changes when they moved anything.
    _worldCorners = corners;
    _cornersStamp = SceneChanges::Geometry();
    return corners;
}

std::array<Vector2, 4> RectTransform::GetScreenCorners() const {
    const auto world = GetWorldCorners();
    const Canvas* canvas = GetCanvas();
    // A world canvas maps through its camera, found once for the four corners.
    const Camera* camera = canvas ? canvas->EffectiveCamera() : nullptr;
    std::array<Vector2, 4> out{};
    for (size_t i = 0; i < 4; ++i)
        out[i] = camera ? camera->WorldToScreenPoint(world[i]).XY() : world[i].XY();
    return out;
}

bool RectTransform::ContainsScreenPoint(Vector2 p) const {
    const auto c = GetScreenCorners();
    // Inside a convex quad: the point is on the same side of all four edges, whichever way they wind.
    bool anyPositive = false;
    bool anyNegative = false;
    for (size_t i = 0; i < 4; ++i) {
        const Vector2 a = c[i];
        const Vector2 b = c[(i + 1) % 4];
        const float side = Cross(b - a, p - a);
        if (side > 0)
            anyPositive = true;
        else if (side < 0)
            anyNegative = true;
    }
    if (anyPositive && anyNegative)
        return false;
    // A quad of no area contains nothing.
    const float area = Cross(c[2] - c[0], c[3] - c[1]);
    return std::fabs(area) > 1e-6f;
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const {
    const Canvas* canvas = GetCanvas();
    Vector3 world{screenPoint, 0.0f};
    if (canvas && !canvas->ScreenToWorldPoint(screenPoint, transform().Position().z, world))
        return false;
    GetWorldCorners(); // brings the transforms up to date
    localPoint = transform().InverseTransformPoint(world).XY();
    return true;
}

Vector2 RectTransform::WorldToLocal(Vector3 world) const {
    GetWorldCorners();
    return transform().InverseTransformPoint(world).XY();
}

Vector3 RectTransform::LocalToWorld(Vector2 local) const {
    GetWorldCorners();
    return transform().TransformPoint(Vector3{local, 0.0f});
}

Canvas* RectTransform::GetCanvas() const {
    RefreshLinks();
    return _canvas;
}

Tween RectTransform::DOAnchorPos(Vector2 endValue, float duration) {
    Handle<RectTransform> self(this);
    return Tween::To([self] { return self ? self->anchoredPosition() : Vector2{}; },
                     [self](Vector2 v) {
                         if (self)
                             self->SetAnchoredPosition(v);
                     },
                     endValue, duration)
        .SetTarget(&gameObject());
}

Tween RectTransform::DOAnchorPosX(float endValue, float duration) {
    Handle<RectTransform> self(this);
    return Tween::To([self] { return self ? self->anchoredPosition().x : 0.0f; },
                     [self](float v) {
                         if (self)
                             self->SetAnchoredPosition({v, self->anchoredPosition().y});
                     },
                     endValue, duration)
        .SetTarget(&gameObject());
}

Tween RectTransform::DOAnchorPosY(float endValue, float duration) {
    Handle<RectTransform> self(this);
    return Tween::To([self] { return self ? self->anchoredPosition().y : 0.0f; },
                     [self](float v) {
                         if (self)
                             self->SetAnchoredPosition({self->anchoredPosition().x, v});
                     },
                     endValue, duration)
        .SetTarget(&gameObject());
}

Tween RectTransform::DOSizeDelta(Vector2 endValue, float duration) {
    Handle<RectTransform> self(this);
    return Tween::To([self] { return self ? self->sizeDelta() : Vector2{}; },
                     [self](Vector2 v) {
                         if (self)
                             self->SetSizeDelta(v);
                     },
                     endValue, duration)
        .SetTarget(&gameObject());
}

} // namespace engine
