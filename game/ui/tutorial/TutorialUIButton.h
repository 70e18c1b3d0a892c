#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <vector>

// A tutorial button's reaction authored with the content: it shows some objects and hides others (a tutorial panel
// in place of the one it stands for, the next hint).
class TutorialUIButton : public engine::Component {
public:
    // Authored.
    std::vector<engine::Handle<engine::GameObject>> objectToActiveTrue;
    std::vector<engine::Handle<engine::GameObject>> objectToActiveFalse;

    void ButtonReaction();
};
