#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

#include <string>

// A label that shows the game's version in the chosen language.
class UIVersionText : public engine::Component {
public:
    // Authored.
    engine::Handle<engine::Text> uiText;

    void Awake() override;
    void Start() override;

    // The application's version string.
    static std::string ApplicationVersion();

private:
    void Write();
};
