/*
 * Turns an emotion code into the button's sprite, at initialization when a default is authored and
 * again whenever an emotion is shown.
 */
#include "game/objects/visitor/DefaultBalloon.h"

#include <utility>

void DefaultBalloon::Initialize(ClickCallback cbClick) {
    BaseBalloon::Initialize(std::move(cbClick));
    if (defaultCode != EmotionalBalloon::Code::None)
        SetButtonSprite(EmotionSprite(defaultCode));
}

void DefaultBalloon::ShowEmotion(EmotionalBalloon::Code code) {
    SetButtonSprite(EmotionSprite(code));
    Show();
}
