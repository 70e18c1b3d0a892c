#pragma once

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/events/Event.h"
#include "engine/physics/LayerMask.h"
#include "vantor/Framework/Singleton.h"
#include "vantor/Input/ICameraDragReceiver.h"
#include "vantor/Input/ITouchable.h"
#include "vantor/Input/InputControl.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Turns the player's touches (or the left mouse button and pointer) into calls on the touchable world objects, or,
// when a contact starts on empty ground, into drags of the scene's camera; raises the back key's event. Exists once
// per scene. Assemble it inside an engine::SpawnBatch so that the authored fields are set before it awakes.
//
// Each frame: the back key first (also without a camera, over the interface and while visiting); then, with a
// camera and unless the pointer is over the interface, a press or a release, then a tap, a hold and a drag step.
// Only a press, a tap or a hold queries the physics; while visiting a friend the query finds nothing, so every
// contact drags the camera.
class InputController : public Vantor::Framework::Singleton<InputController> {
public:
    static constexpr std::string_view TypeName = "InputController";
    // A touchable dropped item under the finger wins over every other object.
    static constexpr std::string_view DropItemTag = "DropItem";

    using AndroidEscapeEvent = engine::Event<>;
    using PrimaryContactStartEvent = engine::Event<engine::Vector2>;
    using PrimaryContactEndEvent = engine::Event<engine::Vector2>;
    static inline AndroidEscapeEvent OnAndroidEscape;
    static inline PrimaryContactStartEvent OnPrimaryContactStart;
    static inline PrimaryContactEndEvent OnPrimaryContactEnd;

    // Authored: the collider layers that take touches and the object tags (the names of the game's touchable
    // kinds) that do.
    int touchableLayers = engine::LayerMask::Everything;
    std::vector<std::string> touchableTags;

    // Whether the player is visiting a friend. The game sets the query once (it reads its data manager); without
    // one the player is at home.
    static void SetVisitModeQuery(std::function<bool()> query);
    static bool IsVisitMode();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The world camera that turns screen points into world points; until one is set only the back key is watched.
    void SetCamera(engine::Camera* camera);
    engine::Camera* CurrentCamera() const { return _camera.Get(); }
    // True lets a touch over the interface still reach the world (a facility being positioned).
    void IgnoreTouchOnUI(bool ignore) { _ignoreTouchOnUI = ignore; }
    bool IsIgnoringTouchOnUI() const { return _ignoreTouchOnUI; }

    // The touchable object under a screen point, or none.
    ITouchable* GetTouchedObject2D(engine::Vector2 position);
    // Whether `target` is still under a screen point, whatever its state.
    bool IsTouched(engine::Vector2 position, const ITouchable* target) const;

    // Raise the contact events with the current primary position.
    void PrimaryContactStart();
    void PrimaryContactEnd();

    // None when the action definition could not be used (the controller then watches only the back key).
    const InputControl* Control() const { return _inputControl.get(); }
    const std::vector<std::string>& TouchableTagNames() const { return _touchableTags; }
    // The object the current contact belongs to; none once that object has been destroyed.
    ITouchable* TouchedObject() const;
    bool IsPrimaryDragging() const { return _isPrimaryDragging; }
    engine::Vector2 PreviousPrimaryPosition() const { return _previousPrimaryPosition; }

private:
    // A touchable with a weak handle to the component that implements it, so a destroyed object is seen as gone.
    struct TouchedRef {
        ITouchable* touchable = nullptr;
        engine::Handle<engine::Component> owner;
    };

    static bool DrawsBelow(const ITouchable* a, const ITouchable* b);
    bool IsTouchableTag(const std::string& tag) const;
    void SetTouchedObject(ITouchable* touchable);
    void ForgetTouchedObject() { _touchedObject = {}; }
    ICameraDragReceiver* DragReceiver();
    void PlayGroundSound() const;

    static inline std::function<bool()> _visitModeQuery;

    bool _ignoreTouchOnUI = false;
    std::unique_ptr<InputControl> _inputControl;
    std::vector<std::string> _touchableTags;
    TouchedRef _touchedObject;
    bool _isPrimaryDragging = false;
    engine::Vector2 _previousPrimaryPosition{};
    engine::Handle<engine::Camera> _camera;
    std::vector<ITouchable*> _touchedObjects;

    engine::Handle<engine::Component> _dragReceiver;
    engine::EventToken _contactStartedToken = 0;
    engine::EventToken _contactCanceledToken = 0;
};
