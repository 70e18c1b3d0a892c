#pragma once

#include "game/ui/social/UIFriendScrollerView.h"
#include "game/ui/social/UIRecommendScrollerView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/UI/UIPanel.h"
#include "vantor/UI/UIToggleSwitch.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Where a player with a server session manages friends: the own profile line (icon, nickname, user id) with the
// buttons that change icon and nickname, the requests button with its badge, the friends tab (visit, and remove in
// edit mode), the recommendations tab and the nickname search. Without a session it shows the network notice and
// does not open.
class UISocialPanel : public Vantor::UI::UIPanel {
public:
    static constexpr std::string_view ClassName = "UISocialPanel";

    struct UserInfo {
        engine::Handle<engine::Image> userIcon;
        engine::Handle<engine::Text> userNickname;
        engine::Handle<engine::Text> userUID;
    };
    struct Category {
        engine::Handle<engine::GameObject> Tap;
        engine::Handle<Vantor::UI::UIToggleSwitch> uiToggle;
    };

    // Authored. Entry 0 of `categories` is the friends tab, entry 1 the recommendations.
    UserInfo userInfo;
    engine::Handle<engine::Button> editIconBtn;
    engine::Handle<engine::Button> editNicknameBtn;
    engine::Handle<engine::Button> searchBtn;
    engine::Handle<engine::Button> editBtn;
    engine::Handle<engine::Button> recieveFriendPopupBtn;
    engine::Handle<engine::Button> refreshRecommendListBtn;
    std::vector<Category> categories;
    engine::Handle<engine::InputField> inputSearchUserNickname;
    engine::Handle<engine::Text> emptyFriendListText;
    engine::Handle<engine::Text> emptyRecommendListText;
    engine::Handle<engine::Text> amountText;
    engine::Handle<engine::GameObject> goNotificationMark;
    engine::Handle<UIFriendScrollerView> friendView;
    engine::Handle<UIRecommendScrollerView> recommendView;
    Vantor::Localization::LocalizationData localFriendAmount;
    Vantor::Localization::LocalizationData localSendRequestNotification;
    Vantor::Localization::LocalizationData localSendRequestAlready;
    Vantor::Localization::LocalizationData localFriendRequest;
    // The user-id line, {0} = the player's id.
    Vantor::Localization::LocalizationData localUID;

    // Set while the panel is shown.
    static inline std::function<void()> RefreshFriendListAction;
    static inline std::function<void()> RefreshRecommendListAction;
    using EditFriendListDelegate = engine::Event<>;
    // Raised by the edit button: the friend cells on screen flip their delete buttons.
    static inline EditFriendListDelegate EditFriendListEvent;

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void Preload() override;
    void Open(CloseCallback cbClose) override;

    void TryGetFriendList();
    void TryGetRecommendList();
    void TrySearchOtherUser(const std::string& searchNickname);
    void UpdateNotificationMark();
    void OnToggleValueChanged(int id, bool isOn);

private:
    void UpdateUserIcon();
    void UpdateNickname();
    void Wire(const engine::Handle<engine::Button>& button, std::function<void()> handler);

    bool _initialized = false;
    std::vector<std::pair<engine::Handle<engine::Button>, engine::EventToken>> _clicks;
    engine::EventToken _iconToken = 0;
    engine::EventToken _nicknameToken = 0;
    engine::EventToken _marksToken = 0;
};
