#pragma once

#include "engine/camera/Camera.h"
#include "engine/camera/Rect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A second camera's view of the world, drawn into this widget's rectangle in the widget's place among its canvas's
// graphics: over what is drawn before it, under what comes after, and nothing of it outside the rectangle. The
// camera sits on an object of its own at the root of the widget's scene, so the world position it is given is not
// moved by the canvas; it is active exactly while the widget is shown, and its screen rect follows the widget's
// rectangle every frame. The view shows the world's sprites and text meshes on the layers of its culling mask; its
// colour (clear at first) fills the rectangle under them. Headless nothing is drawn and the camera keeps its
// settings.
class RenderView : public Graphic {
public:
    RenderView();

    // The view's camera, made on first use: place it and size it to say what the view shows.
    Camera* camera();
    const Camera* camera() const;

    // The layers (bit n: layer n) whose objects the view shows; everything at first.
    int cullingMask() const { return _cullingMask; }
    void SetCullingMask(int mask) { _cullingMask = mask; }
    bool Shows(int layer) const { return LayerMask::Contains(_cullingMask, layer); }

    // The widget's rectangle on the screen, in pixels from the lower left (the bounds of its corners as shown).
    Rect ScreenRect() const;
    // Brings the camera's rect to the widget's rectangle, as fractions of the screen.
    void FitCamera() const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void EnsureCamera();

    Handle<GameObject> _cameraObject;
    Handle<Camera> _camera;
    int _cullingMask = LayerMask::Everything;
    bool _shown = false;
};

} // namespace engine
