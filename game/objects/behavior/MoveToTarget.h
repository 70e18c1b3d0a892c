#pragma once

#include "game/objects/behavior/BehaviorHandler.h"

#include "engine/core/Vector2.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"
#include "vantor/Managed/AreaCode.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

class Area;
class SpriteObject;

// Walks its owner to a position in any area. Within one area it is the two-leg walk; across areas it walks to the
// start area's portal nearest the target area's centre, fades out, jumps to the target area's portal nearest the
// start area's centre, fades in (telling the owner its new area) and walks on. Ends with Success, or NoGate when an
// area has no portal; its result parameters are always none.
class MoveToTarget : public BehaviorHandler {
public:
    static constexpr std::string_view TypeName = "MoveToTarget";
    static constexpr std::int32_t HANDLE_ID = static_cast<std::int32_t>(CharacterBehavior::Type::MoveToTarget);

    enum class Flow : std::int32_t {
        None = 0,
        MoveToStartingAreaGate = 1,
        MoveToTargetAreaGate = 2,
        MoveToTargetPosition = 3,
    };

    using AreaChangeCallback = std::function<void(Managed::AreaCode)>;

    // Seconds of the fade at a portal and of the wait that follows it.
    float fadeTime = 0.5f;

    void SetBehaviorParameters(Managed::AreaCode currentAreaCode, Managed::AreaCode targetAreaCode,
                               engine::Vector2 targetPosition, float additionalSpeedScale,
                               AreaChangeCallback cbOnChangeArea = nullptr);

    void InitializeHandleID() override;
    void Initialize() override;
    void Begin(TransformObject* owner, EndCallback cbEnd) override;
    void Stop() override;

    SpriteObject* Owner() const;
    Flow CurrentStep() const { return CurrentFlow<Flow>(); }

private:
    // The owner, or none after logging and ending with InvalidTarget.
    SpriteObject* LiveOwner(std::string_view step);
    // The portal of `areaCode` nearest the centre of `facingAreaCode`; with none, the error, NoGate and no area.
    std::pair<Area*, engine::Vector2> ClosestPortal(Managed::AreaCode areaCode, Managed::AreaCode facingAreaCode,
                                                    std::string_view step);
    void MoveToStartingAreaGate();
    void MoveToTargetAreaGate();
    void MoveToTargetPosition();
    // Stops the pending wait and starts a wait of fadeTime, after which the next step.
    void WaitThenNext();
    engine::Routine FadeWait(double seconds, Step onDone);

    Managed::AreaCode _startingAreaCode = Managed::AreaCode::None;
    Managed::AreaCode _targetAreaCode = Managed::AreaCode::None;
    engine::Vector2 _targetPosition{};
    float _additionalSpeedScale = 0.0f;
    AreaChangeCallback _cbOnChangeArea;
    engine::RoutineHandle _pendingWait;
    SpriteObject* _ownerSprite = nullptr;
};
