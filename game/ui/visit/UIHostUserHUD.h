#pragma once

#include "game/ui/UIReactedItem.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "vantor/Localization/LocalizationData.h"

#include <string>

// The visited friend's part of the top bar: whose town this is, their icon and experience, drawn once from the host
// copy of the user storage when the visit's panel is preloaded.
class UIHostUserHUD : public engine::Component {
public:
    // The one row of experience in the managed tables.
    static constexpr int ExpRowID = 1;

    // Authored.
    engine::Handle<engine::Text> txtNickname;
    engine::Handle<engine::Image> icon;
    engine::Handle<UIReactedItem> uiExp;
    // {0} the host's shown name.
    Vantor::Localization::LocalizationData localNickname{Vantor::Localization::LocalizationTable::UI,
                                                         "Visit/Host/Nickname"};
    // The name of a host without a nickname: the start-up world is the developers' own.
    Vantor::Localization::LocalizationData localDeveloper{Vantor::Localization::LocalizationTable::UI,
                                                          "Visit/Host/Developer"};

    void Awake() override;

    // Draws the host's record; a host without an icon gets the start-up host icon stored in the copy first.
    void Initialize();
    // The host's nickname, or the developers' name when it is empty; as written, not escaped.
    std::string ShownName() const;

private:
    void WriteNickname();
};
