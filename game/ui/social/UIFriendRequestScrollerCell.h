#pragma once

#include "game/scenes/UIFriendRequestScrollerData.h"

#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingCellView.h"
#include "engine/ui/Text.h"
#include "vantor/Localization/LocalizationData.h"

#include <string>

// One player waiting for an answer: icon, nickname and experience, an accept button (asked first, with the player's
// icon) and a deny button (not asked). The cell sends the answer itself; the requests list reloads after it.
class UIFriendRequestScrollerCell : public engine::RecyclingCellView {
public:
    // Authored.
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> nicknameText;
    engine::Handle<engine::Text> expText;
    engine::Handle<engine::Button> AcceptBtn;
    engine::Handle<engine::Button> DeleteBtn;
    Vantor::Localization::LocalizationData localRequestNotification;
    Vantor::Localization::LocalizationData localAllow;
    Vantor::Localization::LocalizationData localDeny;

    void Awake() override;
    void OnDestroy() override;

    void SetData(const UIFriendRequestScrollerData& data);
    const UIFriendRequestScrollerData& Data() const { return _data; }
    void OnClickAcceptBtn();
    void OnClickDenyBtn();

private:
    // The answer to the server; with its reply the overlay hides, the requests list reloads and, on success, the
    // player hears `done` with the nickname. A refusal is only logged (and a taken-over session marked on accept).
    static void Respond(std::string id, std::string nickname, bool accept, Vantor::Localization::LocalizationData done);

    UIFriendRequestScrollerData _data;
    engine::EventToken _acceptToken = 0;
    engine::EventToken _denyToken = 0;
};
