/*
 * Carries a pooled drawn object through its use: waking finds its parts, Begin activates and
 * places it, and End deactivates it and reports its id through the callback Begin kept. Walking
 * has two stages, the path finder's route and then the base class's straight move to the exact
 * point. Direction changes from a path finder found at waking turn the sprite sets.
 */
#include "game/objects/SpriteObject.h"

#include "game/objects/SpriteComponentSet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "vantor/Animation/AnimationStateController.h"
#include "vantor/Effect/EffectSetController.h"
#include "vantor/PathFinding/PathFinder.h"

#include <utility>

void SpriteObject::Awake() {
    // Runs first because it caches the transform and the rigid body that positioning and moving go
    // through.
    TransformObject::Awake();
    if (spriteSets.empty())
        if (auto* own = gameObject().GetComponent<SpriteComponentSet>())
            spriteSets.push_back(own);
    if (animStateController == nullptr)
        animStateController = gameObject().GetComponent<Vantor::Animation::AnimationStateController>();
    if (pathFinder == nullptr) {
        pathFinder = gameObject().GetComponent<Vantor::PathFinding::PathFinder>();
        // Only a path finder found here turns the sprites: one set in the template walks without turning.
        if (pathFinder != nullptr) {
            // The handler reaches the object through a handle, and the subscription is kept as a
            // member so that it lasts as long as the object.
            engine::Handle<SpriteObject> self(this);
            _directionSubscription =
                engine::Subscription(pathFinder->OnUpdateDirection, [self](Vantor::Utility::Direction2D direction) {
                    if (SpriteObject* object = self.Get())
                        object->OnUpdateDirection(direction);
                });
        }
    }
}

void SpriteObject::Initialize(float movingSpeed) {
    _movingSpeed = movingSpeed;
    // The speed is passed on only to a path finder already known, so one that is to be found at
    // waking needs Initialize to come after Awake.
    if (pathFinder != nullptr)
        pathFinder->speed = movingSpeed;
}

void SpriteObject::Begin(engine::Vector3 beginPosition, EndCallback cbEnd) {
    _cbEnd = std::move(cbEnd);
    _isBegun = true;
    gameObject().SetActive(true);
    SetPosition({beginPosition.x, beginPosition.y});
}

void SpriteObject::End() {
    if (!_isBegun)
        return;
    // Cleared before the callback runs, so an End called from inside it returns at once.
    _isBegun = false;
    // Deactivated before the callback: the callback pushes the object back to its pool, which may hand it straight
    // out and begin it again.
    gameObject().SetActive(false);
    // Called through a copy, since the callback may lead to a new Begin, which assigns _cbEnd
    // while the old function is still running.
    EndCallback cbEnd = _cbEnd;
    if (cbEnd)
        cbEnd(InstanceID());
}

void SpriteObject::FlipX(bool flip) {
    for (SpriteComponentSet* set : spriteSets)
        if (set != nullptr)
            set->FlipX(flip);
}

void SpriteObject::Fade(float endValue, float duration) {
    for (SpriteComponentSet* set : spriteSets)
        if (set != nullptr)
            set->Fade(endValue, duration, nullptr);
}

void SpriteObject::MoveWithPathFinder(engine::Vector3 target, float additionalSpeedScale, FinishCallback cbFinish) {
    if (pathFinder == nullptr)
        return;
    const engine::Vector2 goal{target.x, target.y};
    engine::Handle<SpriteObject> self(this);
    pathFinder->Move(Position(), goal, additionalSpeedScale,
                     [self, goal, additionalSpeedScale, cbFinish = std::move(cbFinish)] {
                         SpriteObject* object = self.Get();
                         if (object == nullptr)
                             return;
                         // The straight leg from where the path ended to the exact point.
                         const float speed = object->_movingSpeed + object->_movingSpeed * additionalSpeedScale;
                         // The speed is read when the path ends, so an Initialize during the walk
                         // affects this leg. A speed of 2 with a scale of 0.5 gives 2 + 2 * 0.5 =
                         // 3.
                         object->Move(speed, goal, cbFinish);
                     });
}

void SpriteObject::SetPathFinding(Vantor::PathFinding::PathFinding2D* pathFinding) {
    if (pathFinder != nullptr)
        pathFinder->SetPathFinding(pathFinding);
}

SpriteComponentSet* SpriteObject::GetSpriteComponentSet(int index) const {
    if (index < 0 || index >= static_cast<int>(spriteSets.size())) {
        engine::Log::Error(engine::Format("{0}::{1}: Can't find sprite set. index={2}", gameObject().Name(),
                                          "GetSpriteComponentSet", index));
        return nullptr;
    }
    return spriteSets[static_cast<std::size_t>(index)];
}

void SpriteObject::LoadInPool() {
    // Waking does not look for an effect controller, so only an object that was given one loads
    // effects.
    if (effectController != nullptr)
        effectController->Load();
}

void SpriteObject::OnUpdateDirection(Vantor::Utility::Direction2D direction) {
    // Right alone flips, left alone unflips, and with neither set the last facing stays.
    if (direction.left || direction.right)
        FlipX(direction.right);
}
