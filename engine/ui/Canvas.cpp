/*
 * Fits root screen canvases to the screen, converts points between canvas and screen, and supplies
 * the draw order of canvases and their graphics. Both draw lists are cached against the structure
 * stamp from SceneChanges, and setters that affect order or camera advance it through
 * StructureChanged. Refresh runs on waking, on enabling and on a change of render mode, and acts
 * only on a root canvas in overlay mode.
 */
#include "engine/ui/Canvas.h"

#include "engine/events/ProcessReset.h"

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/SceneChanges.h"
#include "engine/sprite/SortingLayers.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

namespace {

// Walks depth first, adding an object's own graphics before its children's. An inactive object
// cuts off its whole branch, while a disabled graphic leaves out only itself. Nested canvases are
// walked like other objects, so their graphics land in place in the outer list.
void CollectGraphics(const GameObject& object, std::vector<Graphic*>& out) {
    if (!object.activeInHierarchy())
        return;
    for (Graphic* g : object.GetComponents<Graphic>())
        if (g->enabled())
            out.push_back(g);
    for (GameObject* child : object.Children())
        CollectGraphics(*child, out);
}

} // namespace

void Canvas::Awake() {
    RectTransform::Ensure(gameObject());
    Refresh();
}

void Canvas::OnEnable() {
    // A process reset drops every object without disabling it, so the count is reset with them.
    static const int resetId = ProcessReset::Register([] { _enabledCount = 0; });
    static_cast<void>(resetId);
    ++_enabledCount;
    Refresh();
}

void Canvas::OnDisable() {
    // Never below zero: canvases of before a process reset may still be disabled after it.
    if (_enabledCount > 0)
        --_enabledCount;
}

void Canvas::SetRenderMode(RenderMode mode) {
    _renderMode = mode;
    SceneChanges::StructureChanged();
    Refresh();
}

void Canvas::SetSortingOrder(int order) {
    _sortingOrder = order;
    SceneChanges::StructureChanged();
}

void Canvas::SetWorldCamera(Camera* camera) {
    _worldCamera = camera;
    SceneChanges::StructureChanged();
}

void Canvas::SetSortingLayerID(int id) {
    // An id that is not valid goes through its name, so what is stored is then an id that NameToID
    // returned.
    _sortingLayerID = SortingLayers::IsValid(id) ? id : SortingLayers::NameToID(SortingLayers::IDToName(id));
    SceneChanges::StructureChanged();
}

std::string Canvas::sortingLayerName() const {
    return SortingLayers::IDToName(_sortingLayerID);
}

void Canvas::SetSortingLayerName(std::string_view name) {
    _sortingLayerID = SortingLayers::NameToID(name);
    SceneChanges::StructureChanged();
}

Camera* Canvas::EffectiveCamera() const {
    if (_renderMode != RenderMode::WorldSpace)
        return nullptr;
    if (Camera* camera = _worldCamera.Get())
        return camera;
    return Camera::Main();
}

bool Canvas::isRootCanvas() const {
    // The search starts at the parent, since starting here would find this canvas itself.
    const GameObject* parent = gameObject().Parent();
    return !parent || !parent->GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (GameObject* o = gameObject().Parent(); o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>())
            root = c;
    return root;
}

float Canvas::scaleFactor() const {
    if (_renderMode == RenderMode::WorldSpace)
        return 1.0f;
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        return scaler->ScaleFactorFor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    return 1.0f;
}

void Canvas::Refresh() {
    if (_renderMode != RenderMode::ScreenSpaceOverlay || !isRootCanvas())
        return;
    RectTransform& rt = RectTransform::Ensure(gameObject());
    const float scale = scaleFactor();
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // Dividing by the scale gives canvas units. With a 1080 by 2160 reference in Expand mode, a
    // 1080 by 1920 screen gives scale 0.889 and size 1215 by 2160.
    const Vector2 size{w / scale, h / scale};
    Transform& tr = transform();
    tr.SetLocalScale({scale, scale, 1.0f});
    tr.SetLocalRotationZ(0.0f);
    // The rect is compared first, so its setters run only when something differs from the fitted
    // layout.
    const bool moved = rt.pivot() != Vector2{0.5f, 0.5f} || rt.anchorMin() != Vector2{0.5f, 0.5f} ||
                       rt.anchorMax() != Vector2{0.5f, 0.5f} || rt.sizeDelta() != size ||
                       rt.anchoredPosition() != Vector2{};
    // Screen pixels from the lower left are this canvas's world space: its centre sits at the screen's centre.
    if (gameObject().Parent())
        tr.SetPosition({w * 0.5f, h * 0.5f, 0.0f});
    else
        tr.SetLocalPosition({w * 0.5f, h * 0.5f, 0.0f});
    if (moved) {
        rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt.SetPivot({0.5f, 0.5f});
        rt.SetAnchoredPosition({});
        rt.SetSizeDelta(size);
    }
}

Vector2 Canvas::WorldToScreenPoint(Vector3 world) const {
    if (_renderMode == RenderMode::WorldSpace)
        if (Camera* camera = EffectiveCamera())
            return camera->WorldToScreenPoint(world).XY();
    // Also reached by a world canvas without a camera, whose point is then returned unprojected.
    return world.XY();
}

bool Canvas::ScreenToWorldPoint(Vector2 screen, float planeZ, Vector3& world) const {
    if (_renderMode != RenderMode::WorldSpace) {
        world = Vector3{screen, planeZ};
        return true;
    }
    Camera* camera = EffectiveCamera();
    // Without a camera there is no result, and `world` is left as the caller passed it.
    if (!camera)
        return false;
    // Depth is measured from the camera along z: a camera at z -10 and a plane at 0 give 10.
    // Writing planeZ back afterwards keeps rounding from moving the point off the plane.
    const float distance = planeZ - camera->Position().z;
    world = camera->ScreenToWorldPoint(Vector3{screen, distance});
    world.z = planeZ;
    return true;
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
    // Returns a copy, so the list itself is not refilled under a caller that changes the hierarchy
    // while walking it.
    return GraphicsInDrawOrderCached();
}

const std::vector<Graphic*>& Canvas::GraphicsInDrawOrderCached() const {
    // The stamp starts at the maximum value, which forces a fill on first use.
    if (_graphicsStamp != SceneChanges::Structure()) {
        _graphics.clear();
        CollectGraphics(gameObject(), _graphics);
        _graphicsStamp = SceneChanges::Structure();
    }
    return _graphics;
}

bool Canvas::DrawsBefore(const Canvas& a, const Canvas& b) {
    const bool aScreen = a._renderMode == RenderMode::ScreenSpaceOverlay;
    const bool bScreen = b._renderMode == RenderMode::ScreenSpaceOverlay;
    if (aScreen != bScreen)
        return !aScreen;
    // Sorting layers are compared only between two world canvases; between screen canvases the
    // order alone decides. Full ties return false both ways, which leaves them to the stable sort.
    if (!aScreen) {
        const int la = SortingLayers::GetLayerValueFromID(a._sortingLayerID);
        const int lb = SortingLayers::GetLayerValueFromID(b._sortingLayerID);
        if (la != lb)
            return la < lb;
    }
    return a._sortingOrder < b._sortingOrder;
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    return RootCanvasesInDrawOrderCached();
}

const std::vector<Canvas*>& Canvas::RootCanvasesInDrawOrderCached() {
    // Never destroyed: scenes torn down at exit still ask while the statics go.
    static auto* out = new std::vector<Canvas*>();
    static std::uint64_t stamp = UINT64_MAX;
    if (stamp != SceneChanges::Structure()) {
        // The one shared vector is refilled in place, so a caller still iterating it must not ask
        // again after a structure change; RootCanvasesInDrawOrder gives a copy for that.
        out->clear();
        for (Canvas* c : InstanceList<Canvas>::Find())
            if (c->enabled() && c->isRootCanvas())
                out->push_back(c);
        std::stable_sort(out->begin(), out->end(), [](Canvas* a, Canvas* b) { return DrawsBefore(*a, *b); });
        stamp = SceneChanges::Structure();
    }
    return *out;
}

} // namespace engine
