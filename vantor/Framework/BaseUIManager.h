#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <any>
#include <functional>
#include <string_view>
#include <vector>

namespace Vantor::UI {
class UIPanel;
}

namespace Vantor::Framework {

// Base of each scene's interface manager: the stack of open panels (the last one is the top) and the back-key
// reaction the scene gives. The manager owns only the list; the panels belong to the scene.
//
// A derived manager opens a panel by checking that it is not active, pushing it with AddPanel, then opening it with
// a close callback that first calls RemovePanel and then the opener's own callback; a panel calls its close
// callback as its close starts, so it leaves the stack before its closing animation. While enabled, the derived
// manager binds its OnAndroidEscape to the back-key event.
class BaseUIManager : public engine::Component {
public:
    BaseUIManager() = default;

    int NumberOpenPanels() const { return static_cast<int>(_opened.size()); }

    // Pushes the panel, even when it is in the list already.
    void AddPanel(UI::UIPanel* panel);
    // Removes the earliest entry of the panel; a panel that is not in the list is logged and nothing changes.
    void RemovePanel(UI::UIPanel* panel);
    // Asks the top panel to close and tells whether there was one, also when the panel ignored the request because
    // it was still opening or closing. The panel is not taken off the list here: its close callback does that.
    bool CloseLastOpenedPanel();
    // Asks every panel to close, from the top down. The list is read anew at each step, so panels that leave it
    // while closing do not disturb the walk.
    void CloseAll();
    // The same walk, then `callback` at once, without waiting for the closing animations.
    void CloseAll(const std::function<void()>& callback);

    // The stacked open every scene's manager shares: nothing when the panel is active already (the callback is then
    // never called); otherwise the panel is pushed, `open` opens it with a close handler that takes it off the stack,
    // calls cbClose with the panel's result and logs "{0}::{1}: Closed. stackCount={2}"; the open itself logs
    // "{0}::{1}: stackCount={2}" with `typeName` and `operation`. False when the open was ignored.
    using StackedCloseCallback = std::function<void(const std::any& results)>;
    bool OpenStacked(UI::UIPanel* panel, std::string_view typeName, std::string_view operation,
                     const std::function<void(StackedCloseCallback)>& open, StackedCloseCallback cbClose);

    // The scene's reaction to the device back key.
    virtual void OnAndroidEscape() = 0;

    // The open panels, bottom first; a panel destroyed since it was pushed reads as none until the next push, removal
    // or close drops it from the list.
    const std::vector<engine::Handle<UI::UIPanel>>& Opened() const { return _opened; }

private:
    void DropDestroyedPanels();

    std::vector<engine::Handle<UI::UIPanel>> _opened;
};

} // namespace Vantor::Framework
