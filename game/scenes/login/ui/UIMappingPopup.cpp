/*
 * Turns a click on one of three buttons, or a close without a click, into the popup's result and
 * then closes it through the base.
 */
#include "game/scenes/login/ui/UIMappingPopup.h"

#include "engine/core/Handle.h"

void UIMappingPopup::Awake() {
    UIPanel::Awake();
    engine::Handle<UIMappingPopup> self(this);
    const struct {
        engine::Handle<engine::Button> button;
        MappingType answer;
    } bindings[] = {{btnChangeLogin, MappingType::ChangeLogin},
                    {btnMappingForcibly, MappingType::MappingForcibly},
                    {btnCancel, MappingType::Cancel}};
    for (const auto& binding : bindings) {
        engine::Button* button = binding.button.Get();
        if (button == nullptr)
            continue;
        const MappingType answer = binding.answer;
        button->onClick.Subscribe([self, answer] {
            if (UIMappingPopup* popup = self.Get())
                popup->Close(answer);
        });
    }
}

void UIMappingPopup::Close(MappingType ans) {
    // The result is set before the base closes, so it is in place during the closing.
    _results = ans;
    UIPanel::Close();
}

void UIMappingPopup::Close() {
    // An answer already given is kept; a missing one becomes Cancel.
    if (!_results.has_value())
        _results = MappingType::Cancel;
    UIPanel::Close();
}
