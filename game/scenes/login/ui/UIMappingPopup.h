#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "vantor/UI/UIPanel.h"

// The account mapping question of the platform login: sign in with the other account instead, map this account by
// force, or cancel. Its result is a MappingType; a close without one (the back key) is a cancel.
class UIMappingPopup : public Vantor::UI::UIPanel {
public:
    enum class MappingType {
        None = 0,
        ChangeLogin = 1,
        MappingForcibly = 2,
        Cancel = 3,
    };

    // Authored.
    engine::Handle<engine::Button> btnChangeLogin;
    engine::Handle<engine::Button> btnMappingForcibly;
    engine::Handle<engine::Button> btnCancel;

    // Each button closes the popup with its answer.
    void Awake() override;

    void Close(MappingType ans);
    void Close() override;
};
