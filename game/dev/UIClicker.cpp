/*
 * Decides whether a mouse click at a widget's centre would reach it and, if so, plays that click
 * through the input system. Check gathers the findings in a Reach and stops at the first obstacle;
 * Click passes the result to Press, which injects input only for a reachable widget and steps the
 * runtime itself. Callers therefore get control back after the game has advanced two frames, or
 * none when the click was refused.
 */
#include "game/dev/UIClicker.h"

#include "game/ui/UIObjectPath.h"

#include "engine/camera/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRaycaster.h"

#include <vector>

namespace {

// Takes the reach by value and keeps what was found before the refusal, such as the path, the
// widget and the centre, so the caller can still report them.
UIClicker::Reach Refuse(UIClicker::Reach reach, UIClicker::Refusal refusal, std::string reason) {
    reach.refusal = refusal;
    reach.reason = std::move(reason);
    return reach;
}

} // namespace

UIClicker::Reach UIClicker::Check(std::string_view path) {
    engine::GameObject* widget = UIObjectPath::Find(path);
    if (widget == nullptr) {
        Reach reach;
        reach.path = std::string(path);
        return Refuse(reach, Refusal::Missing, "no widget at " + reach.path);
    }
    Reach reach = Check(widget);
    reach.path = std::string(path);
    // Each refusal of an existing widget starts its reason with PathOf(widget). That leading part
    // is exchanged for the path the caller asked with, so a new refusal text in the other overload
    // must also begin with reach.path.
    if (!reach)
        reach.reason.replace(0, PathOf(widget).size(), reach.path);
    return reach;
}

// The order of the tests decides which reason is given: a button that is both hidden and disabled
// is reported as hidden. The centre is computed after the rectangle is known to exist, and the
// raycast comes last because it needs a point on the screen.
UIClicker::Reach UIClicker::Check(engine::GameObject* widget) {
    Reach reach;
    reach.widget = widget;
    if (widget == nullptr)
        return Refuse(reach, Refusal::Missing, "no widget");
    reach.path = PathOf(widget);
    if (!widget->activeInHierarchy())
        return Refuse(reach, Refusal::Hidden, reach.path + " is hidden");
    if (auto* selectable = widget->GetComponent<engine::Selectable>(); selectable && !selectable->IsInteractable())
        return Refuse(reach, Refusal::Disabled, reach.path + " is disabled");
    auto* rect = widget->GetComponent<engine::RectTransform>();
    if (rect == nullptr)
        return Refuse(reach, Refusal::NotAWidget, reach.path + " is not a widget");
    reach.centre = ScreenCentre(*rect);
    // The far edges are exclusive: on a screen 1080 wide, x = 1079.5 is still on it and x = 1080
    // is off.
    if (reach.centre.x < 0.0f || reach.centre.y < 0.0f ||
        reach.centre.x >= static_cast<float>(engine::Screen::width()) ||
        reach.centre.y >= static_cast<float>(engine::Screen::height()))
        return Refuse(reach, Refusal::OffScreen,
                      reach.path + " is off screen at (" + std::to_string(static_cast<int>(reach.centre.x)) + ", " +
                          std::to_string(static_cast<int>(reach.centre.y)) + ")");
    // A hit on a descendant counts as a hit on the widget, since a button's label may be what lies
    // on top. When the ray hits nothing, Within gets null and returns false, and the reason reads
    // "covered by nothing".
    if (engine::GameObject* top = engine::UIRaycaster::RaycastTop(reach.centre); !Within(top, widget))
        return Refuse(reach, Refusal::Covered,
                      reach.path + " is covered by " + (top != nullptr ? PathOf(top) : std::string("nothing")));
    reach.refusal = Refusal::None;
    return reach;
}

namespace {

// Press and release need a frame each, so that the game sees the button held in one step and let
// go in the next. The reach returned was measured before the click: its widget pointer may no
// longer be valid if those frames destroyed the widget.
UIClicker::Reach Press(UIClicker::Reach reach, engine::Runtime::Seconds frame) {
    if (!reach)
        return reach;
    engine::InputSystem::InjectMouseMove(reach.centre);
    engine::InputSystem::InjectMouseDown(reach.centre);
    engine::Runtime::Step(frame);
    engine::InputSystem::InjectMouseUp(reach.centre);
    engine::Runtime::Step(frame);
    return reach;
}

} // namespace

UIClicker::Reach UIClicker::Click(std::string_view path, engine::Runtime::Seconds frame) {
    return Press(Check(path), frame);
}

UIClicker::Reach UIClicker::Click(engine::GameObject* widget, engine::Runtime::Seconds frame) {
    return Press(Check(widget), frame);
}

engine::GameObject* UIClicker::FindByText(std::string_view root, std::string_view text) {
    engine::GameObject* top = UIObjectPath::Find(root);
    if (top == nullptr)
        return nullptr;
    for (engine::Text* label : top->GetComponentsInChildren<engine::Text>()) {
        // The text must match exactly. Hidden labels are passed over, so a later shown one with
        // the same text can still be found.
        if (label->text() != text || !label->gameObject().activeInHierarchy())
            continue;
        // Climbs from the label up to and including the root object; a selectable above the root
        // is not considered.
        for (engine::GameObject* o = &label->gameObject(); o != nullptr && o != top->Parent(); o = o->Parent())
            if (o->GetComponent<engine::Selectable>() != nullptr)
                return o;
        return &label->gameObject();
    }
    return nullptr;
}

// The walk goes from the object up to its root, so the names are joined in reverse. A null object
// gives an empty path.
std::string UIClicker::PathOf(const engine::GameObject* object) {
    std::vector<const engine::GameObject*> chain;
    for (const engine::GameObject* o = object; o != nullptr; o = o->Parent())
        chain.push_back(o);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        path += (path.empty() ? "" : "/") + (*it)->Name();
    return path;
}

engine::Vector2 UIClicker::ScreenCentre(const engine::RectTransform& rect) {
    // Corners 0 and 2 are taken as diagonally opposite, so their average is the centre: (100, 200)
    // and (300, 260) give (200, 230).
    const auto corners = rect.GetScreenCorners();
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

bool UIClicker::Within(const engine::GameObject* object, const engine::GameObject* widget) {
    for (const engine::GameObject* o = object; o != nullptr; o = o->Parent())
        if (o == widget)
            return true;
    return false;
}

const char* UIClicker::RefusalName(Refusal refusal) {
    switch (refusal) {
    case Refusal::None:
        return "reachable";
    case Refusal::Missing:
        return "missing";
    case Refusal::Hidden:
        return "hidden";
    case Refusal::Disabled:
        return "disabled";
    case Refusal::NotAWidget:
        return "not a widget";
    case Refusal::OffScreen:
        return "off screen";
    case Refusal::Covered:
        return "covered";
    }
    // Reached only by a value outside the enumeration; with no default case, compilers can warn
    // when a new refusal lacks a name.
    return "?";
}
