#pragma once

#include "engine/core/GameObject.h"

#include <string_view>
#include <vector>

class UIMailPopup;
class UIMessagePopup;

// Builds the mail popup with its gift and message tabs, and the message popup, hidden, on the play canvas.
class UIMailPopupBuilder {
public:
    struct Built {
        UIMailPopup* mail = nullptr;
        UIMessagePopup* message = nullptr;
    };
    static Built Build(engine::GameObject* canvas);
    static std::vector<std::string_view> TextKeys();

private:
    static UIMailPopup* AssembleMail(engine::GameObject* canvas);
    static UIMessagePopup* AssembleMessage(engine::GameObject* canvas);
};
