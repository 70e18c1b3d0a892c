#pragma once

#include "game/objects/TransformObject.h"

#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "vantor/UI/UIButtonEvent.h"

#include <functional>
#include <string_view>

// The two buttons shown beside a facility after the player has moved it: flip it, or release it from its slot. A
// touch that ends anywhere but on its buttons closes it. Every way of closing saves, then hands the menu back to its
// pool through the finish callback.
class LayoutMenu : public TransformObject {
public:
    static constexpr std::string_view ClassName = "LayoutMenu";
    using FinishCallback = std::function<void(int instanceID)>;

    // Authored.
    engine::Handle<Vantor::UI::UIButtonEvent> btnFlip;
    engine::Handle<Vantor::UI::UIButtonEvent> btnRelase;

    void Awake() override;

    void Show(int facilityLayoutCode, engine::Vector3 position, FinishCallback cbFinish);
    // Saves, deactivates and calls the finish callback once; nothing when the menu is not shown.
    void Hide();
    bool IsShown() const { return _isShown; }
    int FacilityLayoutCode() const { return _facilityLayoutCode; }

    void OnClickFlip();
    void OnClickRelease();
    // The end of a touch: closes the menu unless one of its buttons is being pressed.
    void OnClickOutside(engine::Vector2 screenPosition);

private:
    void ReleaseNow();

    FinishCallback _cbFinish;
    int _facilityLayoutCode = 0;
    bool _isShown = false;
};
