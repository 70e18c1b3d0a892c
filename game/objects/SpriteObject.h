#pragma once

#include "game/objects/TransformObject.h"

#include "engine/core/Vector3.h"
#include "engine/events/Event.h"
#include "vantor/ObjectPool/ILoadInPool.h"
#include "vantor/Utility/Direction2D.h"

#include <string_view>
#include <vector>

class EffectSetController;
class SpriteComponentSet;

namespace Vantor::Animation {
class AnimationStateController;
}
namespace Vantor::PathFinding {
class PathFinder;
class PathFinding2D;
} // namespace Vantor::PathFinding

// What every drawn character, facility, product and drop item shares: its sprite sets, animation states, path
// finder and effect sets, its walking speed, and the begin and end protocol by which pooled objects are taken into
// the world and handed back. Assemble it inside an engine::SpawnBatch so that its parts exist when it wakes.
class SpriteObject : public TransformObject, public Vantor::ObjectPool::ILoadInPool {
public:
    static constexpr std::string_view TypeName = "SpriteObject";

    // Authored. An empty list takes the set of the same object; unset controllers and path finder are the ones on
    // the same object. A path finder found there (not one set here) turns the sprites by its direction.
    std::vector<SpriteComponentSet*> spriteSets;
    Vantor::Animation::AnimationStateController* animStateController = nullptr;
    Vantor::PathFinding::PathFinder* pathFinder = nullptr;
    EffectSetController* effectController = nullptr;

    void Awake() override;

    Vantor::Animation::AnimationStateController* AnimStateController() const { return animStateController; }
    float MovingSpeed() const { return _movingSpeed; }

    // Keeps the walking speed and gives it to the path finder.
    virtual void Initialize(float movingSpeed);
    // Keeps cbEnd, activates the object, then places it at the point's x and y.
    virtual void Begin(engine::Vector3 beginPosition, EndCallback cbEnd);
    // Deactivates the object and hands its instance id to the callback of Begin; a second End before the next
    // Begin does nothing.
    virtual void End();
    bool IsBegun() const { return _isBegun; }
    // Every set, in list order.
    virtual void FlipX(bool flip);
    virtual void Fade(float endValue, float duration);

    // The path on the area's grid, then a straight leg to the exact point at the walking speed scaled by
    // 1 + additionalSpeedScale; an unreachable target is walked to in a straight line. Nothing without a path finder.
    void MoveWithPathFinder(engine::Vector3 target, float additionalSpeedScale, FinishCallback cbFinish = nullptr);
    void SetPathFinding(Vantor::PathFinding::PathFinding2D* pathFinding);

    // The set at `index`, or none (logged).
    SpriteComponentSet* GetSpriteComponentSet(int index) const;
    SpriteComponentSet* MainSpriteSet() const { return GetSpriteComponentSet(0); }
    int SpriteSetCount() const { return static_cast<int>(spriteSets.size()); }

    // Loads the effect sets once, when the pool makes the object.
    void LoadInPool() override;
    // Sprites face left unflipped: flipped while the path goes right, kept on vertical segments.
    void OnUpdateDirection(Vantor::Utility::Direction2D direction);

protected:
    float _movingSpeed = 0.0f;
    EndCallback _cbEnd;

private:
    bool _isBegun = false;
    engine::Subscription _directionSubscription;
};
