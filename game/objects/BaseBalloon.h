#pragma once

#include "game/tables/EmotionalBalloonTableCodes.h"

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/core/Vector2.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <string>

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Transform;
} // namespace engine

// A clickable speech balloon above a character or a facility: shown with a bouncing scale, hidden at once. Never
// shown while the player visits a friend.
class BaseBalloon : public engine::Component {
public:
    using ClickCallback = std::function<void()>;

    // Seconds of the bounce that shows the balloon.
    float TWEEN_TIME = 1.0f;

    // Authored, both optional: the balloon's idle animation and its clickable image.
    engine::Animator* animator = nullptr;
    engine::Button* btn = nullptr;

    void Awake() override;

    virtual void OnClick();
    virtual void Initialize(ClickCallback cbClick);
    virtual void Show();
    virtual void Hide();

    // The sprite (a catalogue key) of the button's image, when there is a button.
    void SetButtonSprite(const std::string& sprite);
    // The button's image: its target graphic, or the image on the button's object.
    engine::Image* ButtonImage() const;
    bool IsTweening() const { return _tweener.IsActive(); }
    // The sprite of an emotion from the balloon table; empty (the table logs it) when the code has no row.
    static std::string EmotionSprite(EmotionalBalloon::Code code);
    // A balloon floats in the world: a world-space canvas of its own, sized in world units, draws its image through
    // the main camera and lets a touch reach its button. Without one the balloon is neither drawn nor touchable.
    static void AddWorldCanvas(engine::GameObject& object, engine::Vector2 worldSize);

protected:
    // The bounce from nothing to full size; `onComplete` runs when it ends, not when it is killed.
    void StartShowTween(std::function<void()> onComplete);
    void KillTween();
    void EnableAnimator(bool enable);

    engine::Transform* _transform = nullptr;
    ClickCallback _cbClick;
    engine::Tween _tweener;

private:
    // Binds the button's click to OnClick once per button, whether the button was set before or after creation.
    void BindButton();

    engine::Button* _boundButton = nullptr;
    engine::Subscription _clickSubscription;
};
