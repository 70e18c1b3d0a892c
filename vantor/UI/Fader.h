#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/sprite/Color.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

#include <functional>
#include <string_view>

namespace Vantor::UI {

// A full-screen overlay whose opacity fades in and out around scene changes; one per scene (a second one in the
// same scene removes itself). Fades run on scaled game time; at most one runs, and a new one replaces it without
// letting it complete.
class Fader : public engine::Component {
public:
    static constexpr std::string_view TypeName = "Vantor.UI.Fader";
    static constexpr float DEFAULT_FADE_TIME = 1.0f;

    // The overlay's opacity at the end of a fade-in (the scene visible) and of a fade-out (the scene covered).
    float FADE_IN_VALUE = 0.0f;
    float FADE_OUT_VALUE = 1.0f;
    // Authored: the overlay image (enabled while the overlay shows) and the group whose alpha is its opacity.
    engine::Handle<engine::Image> imgFade;
    engine::Handle<engine::CanvasGroup> canvasGroup;

    Fader() = default;

    static Fader* Instance();

    void Awake() override;

    void Show(float alpha);
    void Hide();
    void SetColor(engine::Color color);
    // Reveals the scene: from FADE_OUT_VALUE (at once) to FADE_IN_VALUE, then hides the overlay and calls cbFinish.
    void FadeIn(float duration, std::function<void()> cbFinish);
    // Covers the scene: from FADE_IN_VALUE (at once) to FADE_OUT_VALUE, then hides the overlay and calls cbFinish;
    // a caller that wants the screen to stay covered calls Show(1) in its callback.
    void FadeOut(float duration, std::function<void()> cbFinish);

    // The running fade, if any.
    const engine::Tween& Tweener() const { return _tweener; }

private:
    void Fade(float from, float to, float duration, std::function<void()> cbFinish);
    float Alpha() const;
    void SetAlpha(float alpha);

    static inline engine::Handle<Fader> _instance;
    engine::Tween _tweener;
};

} // namespace Vantor::UI
