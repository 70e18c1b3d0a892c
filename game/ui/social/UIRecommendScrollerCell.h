#pragma once

#include "game/scenes/UIRecommendScrollerData.h"

#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingCellView.h"
#include "engine/ui/Text.h"
#include "vantor/Localization/LocalizationData.h"

// One recommended player: icon, nickname and experience, and a button that asks whether to send a friend request.
class UIRecommendScrollerCell : public engine::RecyclingCellView {
public:
    // Authored. `visitBtn` is the add-friend button.
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> nicknameText;
    engine::Handle<engine::Text> expText;
    engine::Handle<engine::Button> visitBtn;
    Vantor::Localization::LocalizationData localSendRequestNotification;
    Vantor::Localization::LocalizationData localFriendRequest;

    void Awake() override;
    void OnDestroy() override;

    void SetData(const UIRecommendScrollerData& data);
    const UIRecommendScrollerData& Data() const { return _data; }
    // Asks with the player's icon; confirmed, the request is sent and the recommendations reload.
    void OnClickAddFriend();

private:
    UIRecommendScrollerData _data;
    engine::EventToken _addToken = 0;
};
