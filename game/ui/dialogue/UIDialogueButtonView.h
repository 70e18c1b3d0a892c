#pragma once

#include "game/ui/dialogue/UIDialogueBaseView.h"

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

#include <string>

// A dialogue view with a button of its own, which the step lays over the control it teaches (`target`, a name the
// control's panel registered with UITutorialTargets, or an object path): the control shows through the dimmed
// background, framed, and a touch on it presses the control and then goes on with the dialogue as any touch does.
// While the target cannot be found or is hidden the button is hidden too (unless it works on its own), and the phase
// goes on by its other touches.
class UIDialogueButtonView : public UIDialogueBaseView {
public:
    // Authored.
    engine::Handle<engine::Button> btn;
    std::string target;
    // The button stays where it was built while the target cannot be found (a view whose button works on its own).
    bool keepWithoutTarget = false;

    void Awake() override;
    void LateUpdate() override;

    void Show(const Dialogue::Phase& phase, Callback cbEndPhase, Callback cbSkipDialog) override;
    virtual void OnClickButton();

    // The control the button lies over now, or none.
    engine::Button* Target() const { return _target.Get(); }

protected:
    // The button's own handler; views that do more on a touch bind another one here.
    virtual void OnButton();
    void PlaceOverTarget();

private:
    static constexpr int RetryFrames = 30;

    engine::Handle<engine::Button> _target;
    int _framesWithoutTarget = 0;
};
