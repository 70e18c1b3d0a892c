#pragma once

#include "engine/core/GameObject.h"

#include <string_view>
#include <vector>

class UIEditUserIconPopup;
class UIEditUserNicknamePopup;

// Builds the profile's icon popup and nickname popup, hidden, on the play canvas.
class UIProfilePopupsBuilder {
public:
    struct Built {
        UIEditUserIconPopup* icon = nullptr;
        UIEditUserNicknamePopup* nickname = nullptr;
    };
    static Built Build(engine::GameObject* canvas);
    static std::vector<std::string_view> TextKeys();

private:
    static UIEditUserIconPopup* AssembleIcon(engine::GameObject* canvas);
    static UIEditUserNicknamePopup* AssembleNickname(engine::GameObject* canvas);
};
