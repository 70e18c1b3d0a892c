#pragma once

#include "game/ui/UIReactedItem.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>

// The player's part of the top bar: nickname, icon and experience, following the user storage while shown.
class UIUserHUD : public engine::Component {
public:
    // The one row of experience in the managed tables.
    static constexpr int ExpRowID = 1;

    // Authored.
    engine::Handle<engine::Text> txtNickname;
    engine::Handle<engine::Image> icon;
    engine::Handle<UIReactedItem> uiExp;

    void Awake() override;

    // Draws the stored values; an empty nickname shows the localised stand-in name, and a player without an icon
    // gets the start-up default stored first.
    void Initialize();
    void OnUpdateExp(std::int64_t exp, std::int64_t amount);
    void OnUpdateUserIcon();
    // A changed nickname is shown as it is, even empty.
    void OnUpdateNickname(const std::string& nickname);

private:
    void SetNickname(const std::string& nickname);
};
