#pragma once

#include "game/ui/dialogue/UIDialogueButtonView.h"

#include "engine/core/Handle.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/UI/UIGuage.h"

#include <string_view>

// The step that teaches the call button: each press fills the gauge, and the press that fills it calls visitors to
// the flower shop (or says the shop is full) and goes on with the dialogue.
class UIIntroManualCallView : public UIDialogueButtonView {
public:
    static constexpr std::string_view ClassName = "UIIntroManualCallView";

    // Authored.
    engine::Handle<Vantor::UI::UIGuage> guage;
    Vantor::Localization::LocalizationData localOverflowVisitors;

    // Presses counted toward the next call; kept while the view hides.
    int clickCount = 0;

    void OnClickMenual();

protected:
    std::string_view TypeName() const override { return ClassName; }
    void OnButton() override { OnClickMenual(); }
};
