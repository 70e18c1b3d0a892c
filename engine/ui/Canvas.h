#pragma once

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/InstanceList.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Graphic;

// The root of a widget tree. A screen canvas covers the screen: its rect transform is sized to the screen in canvas
// units (through the CanvasScaler beside it, when there is one) and scaled so that its world space is screen pixels;
// screen canvases are drawn over the world, lower sorting orders first. A world canvas sits on a world object: its
// rect transform keeps the size it is given, its Transform places it in the world, and it is drawn with the world
// sprites by sorting layer and order and hit-tested through its camera (none set: the main camera). A canvas under
// another canvas is drawn in place inside it; only root canvases sort. A new canvas is a screen canvas and takes the
// screen's size at once: make a world canvas by setting its render mode first, then its size and scale.
class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

    RenderMode renderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode);
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order);
    int sortingLayerID() const { return _sortingLayerID; }
    void SetSortingLayerID(int id);
    std::string sortingLayerName() const;
    void SetSortingLayerName(std::string_view name);
    Camera* worldCamera() const { return _worldCamera.Get(); }
    void SetWorldCamera(Camera* camera);
    // The camera that shows a world canvas: its own, else the main camera. None for a screen canvas.
    Camera* EffectiveCamera() const;

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Screen pixels per canvas unit: the scaler's factor for a screen canvas (1 without a scaler); 1 for a world one.
    float scaleFactor() const;

    // Fits a screen canvas to the current screen size (the layout pass does this every frame).
    void Refresh();
    // A world point of this canvas's tree as a screen pixel, and back onto the plane at world depth `planeZ`.
    Vector2 WorldToScreenPoint(Vector3 world) const;
    bool ScreenToWorldPoint(Vector2 screen, float planeZ, Vector3& world) const;

    // The graphics of this canvas's tree that are shown (active objects, enabled graphics), in draw order: a parent
    // before its children, siblings in order, so later ones are drawn over earlier ones.
    std::vector<Graphic*> GraphicsInDrawOrder() const;
    // The same list, kept until the hierarchy changes; valid only until the next change of structure.
    const std::vector<Graphic*>& GraphicsInDrawOrderCached() const;

    // Every root canvas on an active object, in the order they are drawn: world canvases by sorting layer and order,
    // then screen canvases by sorting order (creation order breaks ties).
    static std::vector<Canvas*> RootCanvasesInDrawOrder();
    // The same list, kept until the hierarchy or a canvas's settings change; valid only until the next such change.
    static const std::vector<Canvas*>& RootCanvasesInDrawOrderCached();
    // Whether any canvas is enabled now, without walking the objects: the frame loop asks it every frame.
    static bool AnyEnabled() { return _enabledCount > 0; }
    // Whether canvas `a` is drawn before (under) `b`.
    static bool DrawsBefore(const Canvas& a, const Canvas& b);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    int _sortingOrder = 0;
    int _sortingLayerID = 0;
    Handle<Camera> _worldCamera;
    InstanceList<Canvas>::Member _instance{this};
    mutable std::uint64_t _graphicsStamp = UINT64_MAX;
    mutable std::vector<Graphic*> _graphics;

    static inline int _enabledCount = 0;
};

} // namespace engine
