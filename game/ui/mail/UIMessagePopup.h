/*
 * Declares the message popup, whose state is the stored message and two click subscriptions. Open
 * fills the state and starts the read request, the buttons lead to deleting or closing, and both
 * requests run as routines so that the interface is not blocked.
 */
#pragma once

#include "game/ui/UIManagedItem.h"
#include "game/ui/UIMessageScrollerData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "vantor/Network/APIConnector.h"
#include "vantor/UI/UIPanel.h"

#include <string>
#include <string_view>

// One message read whole: opening an unread one marks it read on the server and, once the server confirmed, gains
// its items; its delete button removes it from the mailbox.
class UIMessagePopup : public Vantor::UI::UIPanel {
public:
    static constexpr std::string_view ClassName = "UIMessagePopup";
    using MailType = Vantor::Network::APIConnector::MailType;

    // Authored.
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> nameText;
    engine::Handle<engine::Text> contentText;
    engine::Handle<engine::Text> expirateDate;
    engine::Handle<UIManagedItem> rewardItem;
    engine::Handle<engine::GameObject> rewardBundleIcon;
    engine::Handle<engine::GameObject> receivedRewardImage;
    engine::Handle<engine::Button> deleteBtn;
    engine::Handle<engine::Button> closeBtn;

    void Awake() override;
    void OnDestroy() override;
    using UIPanel::Open;
    // Keeps its own copy of data, so the caller's object need not outlive the call.
    void Open(const UIMessageScrollerData& data, CloseCallback cbClose);
    // Also raises the reload event of the message list, so code that closes the popup should go
    // through this override.
    void Close() override;
    void SetUI(const UIMessageScrollerData& data);
    void ReadMail(MailType type, const std::string& id);
    void OnClickDeleteBtn(MailType type, const std::string& id);
    const UIMessageScrollerData& Data() const { return _data; }

private:
    engine::Routine ReadRoutine(MailType type, std::string id);
    engine::Routine DeleteRoutine(MailType type, std::string id);
    void ShowReward(bool granted);

    // Replaced by each Open with a message and not cleared on closing.
    UIMessageScrollerData _data;
    // The tokens come from Awake and are needed in OnDestroy to remove the same subscriptions.
    engine::EventToken _deleteToken = 0;
    engine::EventToken _closeToken = 0;
};
