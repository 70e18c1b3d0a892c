#pragma once

#include "engine/core/GameObject.h"

#include <string_view>
#include <vector>

class UISocialPanel;
class UIFriendRequestPopup;

// Builds the social panel with its friends and recommendation tabs, and the friend requests popup, hidden, on the
// play canvas. The popup opens over the panel, so it is built after it.
class UISocialPanelBuilder {
public:
    static UISocialPanel* Build(engine::GameObject* canvas);
    static UIFriendRequestPopup* BuildRequestPopup(engine::GameObject* canvas);
    static std::vector<std::string_view> TextKeys();

private:
    static UISocialPanel* AssemblePanel(engine::GameObject* canvas);
    static UIFriendRequestPopup* AssembleRequestPopup(engine::GameObject* canvas);
};
