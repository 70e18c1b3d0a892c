#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "engine/time/Runtime.h"

#include <string>
#include <string_view>

// Clicks the play interface as a player's mouse does: a widget, found by its path of names
// ("PlayCanvas/Confirm/Box/OK") or by the text it shows, is pressed and released at its screen centre through the input
// system, and the event system routes the click. A widget a player could not click is refused, with the reason naming
// its path.
namespace engine {
class RectTransform;
}

class UIClicker {
public:
    enum class Refusal { None, Missing, Hidden, Disabled, NotAWidget, OffScreen, Covered };

    // Whether a click at a widget's centre would reach it, and where that centre is.
    struct Reach {
        Refusal refusal = Refusal::Missing;
        std::string path;
        // Empty when reachable, else what stops a click ("PlayCanvas/X is covered by Y").
        std::string reason;
        engine::Vector2 centre;
        engine::GameObject* widget = nullptr;

        explicit operator bool() const { return refusal == Refusal::None; }
    };

    UIClicker() = delete;

    static Reach Check(std::string_view path);
    static Reach Check(engine::GameObject* widget);
    // Presses and releases at the widget's centre, one frame of `frame` after each, when it is reachable.
    static Reach Click(std::string_view path, engine::Runtime::Seconds frame = engine::Runtime::DefaultDelta);
    static Reach Click(engine::GameObject* widget, engine::Runtime::Seconds frame = engine::Runtime::DefaultDelta);

    // The shown widget under `root` whose text is `text`: the clickable object holding the text (a button around its
    // label), else the text's own object; null when none shows it.
    static engine::GameObject* FindByText(std::string_view root, std::string_view text);
    // The path of names from the object's root, as Check takes it.
    static std::string PathOf(const engine::GameObject* object);
    // The centre of the widget's rectangle on screen, where a click lands.
    static engine::Vector2 ScreenCentre(const engine::RectTransform& rect);
    // Whether `object` is `widget` or lies inside it.
    static bool Within(const engine::GameObject* object, const engine::GameObject* widget);
    static const char* RefusalName(Refusal refusal);
};
