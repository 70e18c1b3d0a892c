#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "vantor/UI/UISwitchImage.h"

#include <functional>

// A menu that folds out and in under its button: it slides down from behind its top edge (DropDown) or grows from
// its pivot (Scale). It starts folded in; the switch image shows whether it is out.
class UISwitchMenu : public engine::Component {
public:
    enum class Mode { None = 0, DropDown = 1, Scale = 2 };

    // Authored.
    engine::Handle<engine::Button> btn;
    engine::Handle<Vantor::UI::UISwitchImage> uiSwitchImage;
    float switchTime = 0.5f;
    engine::Handle<engine::RectTransform> trSwitch;
    Mode mode = Mode::None;
    // A menu laid out open folds in visibly when it starts.
    bool showByDefault = false;

    void Awake() override;
    void Start() override;

    virtual void OnClickDropdown();
    // Stops a running fold where it is and runs the opposite one from there.
    void Switch();
    void ShowDropdown(bool animation);
    void HideDropdown(bool animation);
    void ShowScale(bool animation);
    void HideScale(bool animation);
    bool IsSwitchOn() const;

    void ShowMenu(bool animation) {
        if (_showMenu)
            _showMenu(animation);
    }
    void HideMenu(bool animation) {
        if (_hideMenu)
            _hideMenu(animation);
    }
    bool IsAnimating() const { return _tweener.IsActive(); }

private:
    std::function<void(bool)> _showMenu;
    std::function<void(bool)> _hideMenu;
    engine::Tween _tweener;
};
