/*
 * Polls the input actions once per frame and turns them into calls on one remembered object or on
 * the camera receiver. A press decides which: its hit is kept weakly, and the drag steps and
 * release that follow go to that object while it is remembered and alive, otherwise to the camera.
 * A tap runs its own hit test. The contact events take a separate path, from the subscriptions
 * made in OnEnable to their listeners, past the camera and interface checks of Update. Awake has
 * to build the control before OnEnable can switch it on.
 */
#include "vantor/Input/InputController.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/events/ProcessReset.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/sprite/SortingLayers.h"
#include "vantor/Sound/MusicBox.h"

#include <algorithm>

namespace {

// The query is static and would outlive the controllers, so a process reset replaces it with an
// empty one.
const int g_reset = engine::ProcessReset::Register([] { InputController::SetVisitModeQuery(nullptr); });

// The point query of the touch input: a ray of zero direction hits every collider over the point.
std::vector<engine::RaycastHit2D> CollidersAt(const engine::Camera& camera, engine::Vector2 screenPosition,
                                              int layerMask) {
    const engine::Vector3 world = camera.ScreenToWorldPoint({screenPosition.x, screenPosition.y, 0.0f});
    return engine::Physics2D::RaycastAll({world.x, world.y}, {0.0f, 0.0f}, engine::Physics2D::Infinity, layerMask);
}

} // namespace

void InputController::SetVisitModeQuery(std::function<bool()> query) {
    static_cast<void>(g_reset);
    _visitModeQuery = std::move(query);
}

bool InputController::IsVisitMode() {
    return _visitModeQuery && _visitModeQuery();
}

// Copies the authored tags once, so later changes to touchableTags do not reach the hit tests. A
// control that cannot be created stays null, which the other methods check before using it.
void InputController::Awake() {
    _inputControl = InputControl::Create();
    _touchableTags.assign(touchableTags.begin(), touchableTags.end());
}

void InputController::OnEnable() {
    if (!_inputControl)
        return;
    _inputControl->Enable();
    auto& contact = _inputControl->PrimaryContact();
    _contactStartedToken = contact.OnStarted().Subscribe([this](const auto&) { PrimaryContactStart(); });
    _contactCanceledToken = contact.OnCanceled().Subscribe([this](const auto&) { PrimaryContactEnd(); });
}

void InputController::OnDisable() {
    if (!_inputControl)
        return;
    // Disabling first lets a contact still down end through the handler; then exactly this enable's pair goes.
    _inputControl->Disable();
    auto& contact = _inputControl->PrimaryContact();
    contact.OnStarted().Unsubscribe(_contactStartedToken);
    contact.OnCanceled().Unsubscribe(_contactCanceledToken);
    _contactStartedToken = 0;
    _contactCanceledToken = 0;
}

void InputController::Update() {
    if (engine::Keyboard::EscapePressedThisFrame()) {
        engine::Log::Warning("Escape!!!!");
        OnAndroidEscape.Invoke();
    }

    if (!_camera || !_inputControl)
        return;
    const engine::InputAction& contact = _inputControl->PrimaryContact();
    const engine::InputAction& position = _inputControl->PrimaryPosition();
    // A frame without a contact event has nothing to pass on; only one with an event asks the interface, whose
    // raycast is the costly part, whether the pointer is over it.
    const bool anyEvent = contact.WasPressedThisFrame() || contact.WasReleasedThisFrame() ||
                          _inputControl->PrimaryTap().WasPerformedThisFrame() ||
                          _inputControl->PrimaryHold().WasPerformedThisFrame() ||
                          (_isPrimaryDragging && position.WasPerformedThisFrame());
    if (!anyEvent)
        return;
    if (!_ignoreTouchOnUI && engine::InputSystem::IsPointerOverUI())
        return;

    if (contact.WasPressedThisFrame()) {
        const engine::Vector2 screenPosition = position.ReadVector2();
        ITouchable* touched = GetTouchedObject2D(screenPosition);
        SetTouchedObject(touched);
        _isPrimaryDragging = true;
        // The first drag step starts from the press point. If the position action also fired in
        // this frame, the drag block below runs too, with equal points: a press at (100, 200)
        // gives a step from (100, 200) to (100, 200).
        _previousPrimaryPosition = screenPosition;
        if (touched)
            touched->OnInputPressed(screenPosition);
        else
            PlayGroundSound();
    } else if (contact.WasReleasedThisFrame()) {
        _isPrimaryDragging = false;
        if (ITouchable* touched = TouchedObject()) {
            // Forgotten before the call, so a handler that asks for TouchedObject already sees
            // none; the local pointer still serves the call.
            ForgetTouchedObject();
            touched->OnInputReleased();
        } else if (ICameraDragReceiver* receiver = DragReceiver()) {
            receiver->OnEndDraggingCamera();
        }
    }

    if (_inputControl->PrimaryTap().WasPerformedThisFrame()) {
        const engine::Vector2 screenPosition = position.ReadVector2();
        // Tests the point afresh, because a release handled above in the same frame has already
        // cleared the remembered object.
        ITouchable* tapped = GetTouchedObject2D(screenPosition);
        ForgetTouchedObject();
        if (tapped)
            tapped->OnInputTap(screenPosition);
    }

    if (_inputControl->PrimaryHold().WasPerformedThisFrame()) {
        const engine::Vector2 screenPosition = position.ReadVector2();
        if (ITouchable* touched = TouchedObject()) {
            if (IsTouched(screenPosition, touched)) {
                touched->OnInputHold(screenPosition);
            } else {
                // The finger slid off: the object lets go and the rest of the contact drags the camera.
                ForgetTouchedObject();
                touched->OnInputReleased();
            }
        }
    }

    if (_isPrimaryDragging && position.WasPerformedThisFrame()) {
        const engine::Vector2 screenPosition = position.ReadVector2();
        const engine::Vector2 previous = _previousPrimaryPosition;
        // Stored before the calls, so that a step starts where the last one ended: after a press
        // at 10, moves to 14 and 19 give 10 to 14, then 14 to 19.
        _previousPrimaryPosition = screenPosition;
        if (ITouchable* touched = TouchedObject())
            touched->OnInputDrag(previous, screenPosition);
        else if (ICameraDragReceiver* receiver = DragReceiver())
            receiver->OnDraggingCamera(previous, screenPosition);
    }
}

void InputController::SetCamera(engine::Camera* camera) {
    _camera = camera;
}

// Collects the touchable candidates under the point and returns the topmost. The member list is
// scratch space that keeps its capacity between calls; its pointers are not owned and are not read
// after the call returns.
ITouchable* InputController::GetTouchedObject2D(engine::Vector2 position) {
    if (IsVisitMode() || !_camera)
        return nullptr;
    _touchedObjects.clear();
    for (const engine::RaycastHit2D& hit : CollidersAt(*_camera, position, touchableLayers)) {
        if (!hit.collider)
            continue;
        const std::string& tag = hit.collider->tag();
        if (!IsTouchableTag(tag))
            continue;
        ITouchable* touchable = hit.collider->gameObject().GetComponent<ITouchable>();
        if (!touchable || !touchable->IsTouchableState())
            continue;
        // Ends the search at once, so among several dropped items the first one reported wins,
        // whatever their drawing order. The tag must still be among the touchable tags, since that
        // check comes earlier.
        if (tag == DropItemTag)
            return touchable;
        _touchedObjects.push_back(touchable);
    }
    if (_touchedObjects.empty())
        return nullptr;
    // Stable, so that among exact equals the one reported last wins.
    std::stable_sort(_touchedObjects.begin(), _touchedObjects.end(), &InputController::DrawsBelow);
    // The sort runs from bottom to top, so the last one is in front. Candidates with layer value
    // and order 2/0, 1/9 and 2/5 become 1/9, 2/0, 2/5, and 2/5 is returned.
    return _touchedObjects.back();
}

// Looks through the hits for the target's id instead of taking the topmost, so an object covered
// by another still counts, and one matching collider is enough.
bool InputController::IsTouched(engine::Vector2 position, const ITouchable* target) const {
    if (IsVisitMode() || !_camera || !target)
        return false;
    const int targetId = target->TouchableID();
    for (const engine::RaycastHit2D& hit : CollidersAt(*_camera, position, touchableLayers)) {
        if (!hit.collider || !IsTouchableTag(hit.collider->tag()))
            continue;
        const ITouchable* touchable = hit.collider->gameObject().GetComponent<ITouchable>();
        if (touchable && touchable->TouchableID() == targetId)
            return true;
    }
    return false;
}

void InputController::PrimaryContactStart() {
    if (_inputControl && !OnPrimaryContactStart.Empty())
        OnPrimaryContactStart.Invoke(_inputControl->PrimaryPosition().ReadVector2());
}

void InputController::PrimaryContactEnd() {
    if (_inputControl && !OnPrimaryContactEnd.Empty())
        OnPrimaryContactEnd.Invoke(_inputControl->PrimaryPosition().ReadVector2());
}

ITouchable* InputController::TouchedObject() const {
    return _touchedObject.owner ? _touchedObject.touchable : nullptr;
}

// Compares the layers' values, not their ids, and uses the order only within one layer: value 2
// with order 50 is below value 3 with order 0. Equal objects give false both ways, as the sort's
// strict ordering requires.
bool InputController::DrawsBelow(const ITouchable* a, const ITouchable* b) {
    const int layerA = engine::SortingLayers::GetLayerValueFromID(a->SortingLayerID());
    const int layerB = engine::SortingLayers::GetLayerValueFromID(b->SortingLayerID());
    if (layerA != layerB)
        return layerA < layerB;
    return a->SortingOrder() < b->SortingOrder();
}

bool InputController::IsTouchableTag(const std::string& tag) const {
    return std::find(_touchableTags.begin(), _touchableTags.end(), tag) != _touchableTags.end();
}

void InputController::SetTouchedObject(ITouchable* touchable) {
    // Every touchable the hit test finds is a component; anything else cannot be watched and is not kept.
    auto* owner = dynamic_cast<engine::Component*>(touchable);
    _touchedObject = owner ? TouchedRef{touchable, engine::Handle<engine::Component>(owner)} : TouchedRef{};
}

// Remembers the last receiver in a weak handle, so the scenes are searched again only when it is
// gone or none was found before.
ICameraDragReceiver* InputController::DragReceiver() {
    if (engine::Component* remembered = _dragReceiver.Get())
        if (auto* receiver = dynamic_cast<ICameraDragReceiver*>(remembered))
            return receiver;
    auto* found = engine::FindObjectOfType<ICameraDragReceiver>();
    _dragReceiver = dynamic_cast<engine::Component*>(found);
    return found;
}

void InputController::PlayGroundSound() const {
    if (auto* musicBox = Vantor::Sound::MusicBox::Instance())
        musicBox->PlaySFX(Vantor::Sound::MusicBox::SfxType::DefaultTouch);
}
