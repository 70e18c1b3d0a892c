#pragma once

#include "game/ui/UIClickArea.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "vantor/Domain/Dialogue.h"

#include <functional>

// The full-screen layer behind a dialogue's text window: tinted by the phase and, when the phase lets it, a touch on
// it goes on with the dialogue. It always takes the touch, so nothing under it is pressed while it shows.
class UIDialogueBackground : public engine::Component {
public:
    using Callback = std::function<void()>;

    // Authored.
    engine::Handle<UIClickArea> clickArea;
    engine::Handle<engine::Image> image;

    void Awake() override;

    void Show(const Dialogue::BackgroundData& data, Callback cbEnd);
    void Hide();
    bool IsClickable() const { return static_cast<bool>(_cbClick); }

private:
    void OnClick();

    Callback _cbClick;
};
