#pragma once

#include "game/ui/social/UIFriendRequestScrollerView.h"

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/UI/UIPanel.h"

#include <functional>
#include <string_view>

// The friend requests waiting for the player's answer, opened over the social panel. Each opening and each answer
// fetches the list again; closing reloads the social panel's friends, which an accepted request may have grown.
class UIFriendRequestPopup : public Vantor::UI::UIPanel {
public:
    static constexpr std::string_view ClassName = "UIFriendRequestPopup";

    // Authored.
    engine::Handle<UIFriendRequestScrollerView> view;
    engine::Handle<engine::Text> emptyText;
    engine::Handle<engine::Text> amountText;
    Vantor::Localization::LocalizationData localRequestFriendAmount;

    // Set while the popup is shown: fetches the requests again.
    static inline std::function<void()> RefreshRequestListAction;

    void OnEnable() override;
    void OnDisable() override;
    void Preload() override;
    void Open(CloseCallback cbClose) override;
    void Close() override;
    void ShowRequestList();
};
