#pragma once

#include "game/scenes/UIFriendScrollerData.h"

#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingCellView.h"
#include "engine/ui/Text.h"
#include "vantor/Localization/LocalizationData.h"

// One friend: icon, nickname and experience, a visit button and, in edit mode, a delete button. Each raise of the
// panel's edit event flips the delete button of the cells on screen; a cell shown or filled anew starts without it.
class UIFriendScrollerCell : public engine::RecyclingCellView {
public:
    // Authored.
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> nicknameText;
    engine::Handle<engine::Text> expText;
    engine::Handle<engine::Button> visitBtn;
    engine::Handle<engine::Button> deleteBtn;
    Vantor::Localization::LocalizationData localVisitNotification;
    Vantor::Localization::LocalizationData localDeleteNotification;
    Vantor::Localization::LocalizationData localFriendDeleted;

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetData(const UIFriendScrollerData& data);
    const UIFriendScrollerData& Data() const { return _data; }
    // Asks whether to visit; confirmed, the play scene starts the visit.
    void OnClickVisitBtn();
    // Asks whether to remove; confirmed, the friendship ends and the friends list reloads.
    void OnClickDeleteBtn();
    void SetEditBtnState(bool shown);

private:
    UIFriendScrollerData _data;
    engine::EventToken _visitToken = 0;
    engine::EventToken _deleteToken = 0;
    engine::EventToken _editToken = 0;
};
