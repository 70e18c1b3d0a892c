#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/UI/UIPanel.h"

#include <memory>

// The paper that announces a newly arrived visitor: its picture and a headline with its name, spinning in as it
// opens. No result.
class UINewspaperPopup : public Vantor::UI::UIPanel {
public:
    static constexpr std::string_view ClassName = "UINewspaperPopup";
    static constexpr float GrowSeconds = 0.5f;
    static constexpr float SpinSeconds = 1.0f;
    // The turn ends at a whole number of degrees from this range (upper bound excluded): about three turns.
    static constexpr int SpinMinDegrees = 1060;
    static constexpr int SpinMaxDegrees = 1100;

    // Authored.
    engine::Handle<engine::GameObject> _newspaper;
    engine::Handle<engine::Text> _newsText;
    engine::Handle<engine::Image> _icon;
    std::shared_ptr<engine::AudioClip> sfxOpen;
    // The headline, {0} the visitor's name.
    Vantor::Localization::LocalizationData localizationData;

    // Shows the visitor `id`; an unknown visitor is logged and leaves the paper as it was.
    void SetData(int id);
    // Plays the opening sound, opens and spins the paper in.
    void Open(CloseCallback cbClose) override;

    // The angle the last spin turns to.
    int SpinDegrees() const { return _spinDegrees; }

private:
    void SpinIn();

    engine::Tween _scaleTween;
    engine::Tween _spinTween;
    int _spinDegrees = 0;
};
