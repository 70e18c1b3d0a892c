#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

// The developer build's label: which server the build talks to and whether the player is logged in to it, in the
// chosen language. It shows only in developer builds.
class UIDevelopState : public engine::Component {
public:
    // Authored.
    engine::Handle<engine::Text> uiText;

    void Awake() override;
    void Initialize();

private:
    void Write();
};
