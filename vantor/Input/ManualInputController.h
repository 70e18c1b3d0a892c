#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/events/Event.h"
#include "engine/physics/RaycastHit.h"
#include "vantor/Framework/Singleton.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Vantor::Input {

// Multi-finger touch for games on a 3D floor: each frame it reads up to five fingers from the engine's touch list,
// casts each onto the floor colliders (tagged `rayCompareTag`) through the main camera and raises the finger's
// begin, move and end events with floor coordinates; a short contact of the first finger is also a tap.
//
// A finger's number is its slot (the lowest free when it went down, 0 for the first finger): the ids the device
// reports can be any number, the slots are the fingers 0 to 4 that the events are made for.
class ManualInputController : public Framework::Singleton<ManualInputController> {
public:
    static constexpr std::string_view TypeName = "Vantor.Input.ManualInputController";
    static constexpr int MaxFingers = 5;

    // The hits of the finger's ray, the finger, the floor point's x and z and its change since the finger's last
    // begin or move (0 for a begin).
    using listener = engine::Event<const std::vector<engine::RaycastHit>&, int, float, float, float, float>;
    static inline listener begin0, begin1, begin2, begin3, begin4;
    static inline listener move0, move1, move2, move3, move4;
    static inline listener end0, end1, end2, end3, end4;
    // A contact of finger 0 that lasted at most `tapAwareTime`, raised after its end0.
    static inline listener tap;

    struct RayCastInfo {
        engine::Vector3 position{};
        std::vector<engine::RaycastHit> hits;
    };

    bool quitAppOnBackKey = false;
    // Seconds of game time.
    float tapAwareTime = 0.5f;
    std::string rayCompareTag = "FLOOR";
    std::array<engine::Vector3, MaxFingers> delta{};

    void Update() override;

    // True lets touches over the interface be handled too.
    void SetIgnoreTouchOnUI(bool ignore) { _ignoreTouchOnUI = ignore; }
    float GetTapAwareTime() const { return tapAwareTime; }
    // Whether the first finger's contact, counted from its last begin, is still short enough for a tap.
    bool IsTap() const;
    // The first floor point under a screen point; zero without a main camera or a floor there.
    engine::Vector3 GetRayCastPosition(engine::Vector2 screenPoint) const;
    // Every hit of the screen point's ray and the floor point among them; without a floor hit the position is the
    // screen point itself (x, y, 0).
    RayCastInfo GetRayCastInfo(engine::Vector2 screenPoint) const;

    static listener& BeginEvent(int finger);
    static listener& MoveEvent(int finger);
    static listener& EndEvent(int finger);

private:
    float _beginTouchTime = 0.0f;
    bool _ignoreTouchOnUI = false;
};

} // namespace Vantor::Input
