/*
 * Walks the frame's touches, casts each handled one into the 3D scene and passes the hits and
 * floor point to the static event of its finger and phase. The delta array carries a finger's last
 * floor point from one frame to the next: a begin seeds it, a move reads and renews it, an end
 * only reads it. The begin time of finger 0 is shared by IsTap and the tap check at the end of a
 * contact.
 */
#include "vantor/Input/ManualInputController.h"

#include "engine/camera/Camera.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "vantor/Utility/UtilFunctions.h"

namespace Vantor::Input {
namespace {

float GameTime() {
    return static_cast<float>(engine::Time::TimeSeconds());
}

// Returns a pointer into the given list, so it is valid only while that list lives unchanged; the
// first match in the order reported wins.
const engine::RaycastHit* FirstTagged(const std::vector<engine::RaycastHit>& hits, const std::string& tag) {
    for (const engine::RaycastHit& hit : hits)
        if (hit.collider && hit.collider->CompareTag(tag))
            return &hit;
    return nullptr;
}

} // namespace

// The index is not checked here or in the two methods below: callers must pass 0 to MaxFingers -
// 1, as Update does after skipping other slots.
ManualInputController::listener& ManualInputController::BeginEvent(int finger) {
    static std::array<listener*, MaxFingers> events{&begin0, &begin1, &begin2, &begin3, &begin4};
    return *events[static_cast<size_t>(finger)];
}

ManualInputController::listener& ManualInputController::MoveEvent(int finger) {
    static std::array<listener*, MaxFingers> events{&move0, &move1, &move2, &move3, &move4};
    return *events[static_cast<size_t>(finger)];
}

ManualInputController::listener& ManualInputController::EndEvent(int finger) {
    static std::array<listener*, MaxFingers> events{&end0, &end1, &end2, &end3, &end4};
    return *events[static_cast<size_t>(finger)];
}

bool ManualInputController::IsTap() const {
    return GameTime() - _beginTouchTime <= tapAwareTime;
}

engine::Vector3 ManualInputController::GetRayCastPosition(engine::Vector2 screenPoint) const {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera)
        return {};
    const auto hits = engine::Physics::RaycastAll(camera->ScreenPointToRay(screenPoint));
    const engine::RaycastHit* floor = FirstTagged(hits, rayCompareTag);
    return floor ? floor->point : engine::Vector3{};
}

ManualInputController::RayCastInfo ManualInputController::GetRayCastInfo(engine::Vector2 screenPoint) const {
    RayCastInfo info;
    info.position = {screenPoint.x, screenPoint.y, 0.0f};
    const engine::Camera* camera = engine::Camera::Main();
    // An empty tag skips the cast altogether, so the hit list stays empty as well.
    if (!camera || rayCompareTag.empty())
        return info;
    info.hits = engine::Physics::RaycastAll(camera->ScreenPointToRay(screenPoint));
    if (const engine::RaycastHit* floor = FirstTagged(info.hits, rayCompareTag))
        info.position = floor->point;
    return info;
}

void ManualInputController::Update() {
    if (quitAppOnBackKey && engine::Keyboard::EscapePressedThisFrame())
        Utility::UtilFunctions::Quit();

    if (!_ignoreTouchOnUI && engine::InputSystem::IsPointerOverUI())
        return;
    if (engine::InputSystem::TouchCount() == 0)
        return;

    // A copy: a handler may report new pointer events, which must not move the list being walked.
    const std::vector<engine::Touch> touches = engine::InputSystem::Touches();
    for (const engine::Touch& touch : touches) {
        // The interface is asked about the touch's own pointer.
        if (!_ignoreTouchOnUI && engine::InputSystem::IsPointerOverUI(touch.fingerId))
            break;
        const int id = touch.slot;
        if (id < 0 || id >= MaxFingers)
            continue;
        // Skipped before the cast, which saves a physics query for a resting finger; a canceled
        // touch raises no end event.
        if (touch.phase == engine::TouchPhase::Stationary || touch.phase == engine::TouchPhase::Canceled)
            continue;

        const RayCastInfo info = GetRayCastInfo(touch.position);
        engine::Vector3& last = delta[static_cast<size_t>(id)];
        switch (touch.phase) {
        case engine::TouchPhase::Began:
            last = info.position;
            BeginEvent(id).Invoke(info.hits, id, info.position.x, info.position.z, 0.0f, 0.0f);
            if (id == 0)
                _beginTouchTime = GameTime();
            break;
        case engine::TouchPhase::Moved: {
            const float dx = info.position.x - last.x;
            const float dz = info.position.z - last.z;
            MoveEvent(id).Invoke(info.hits, id, info.position.x, info.position.z, dx, dz);
            // Renewed after the event, so a handler reading delta still finds the previous point.
            // A finger that begins at x 2 and moves to 2.5 and then 3.25 reports a dx of 0.5, then
            // 0.75.
            last = info.position;
            break;
        }
        case engine::TouchPhase::Ended: {
            const float dx = info.position.x - last.x;
            const float dz = info.position.z - last.z;
            EndEvent(id).Invoke(info.hits, id, info.position.x, info.position.z, dx, dz);
            // The limit is inclusive: with 0.5 seconds, a contact begun at 10.0 and ended at 10.5
            // is a tap, one ended at 10.75 is not.
            if (id == 0 && GameTime() - _beginTouchTime <= tapAwareTime)
                tap.Invoke(info.hits, id, info.position.x, info.position.z, dx, dz);
            break;
        }
        default:
            break;
        }
    }
}

} // namespace Vantor::Input
