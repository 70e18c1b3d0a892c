#pragma once

#include "game/ui/UIMainAreaMoveMenu.h"
#include "game/ui/visit/UIHostUserHUD.h"

#include "engine/core/Handle.h"
#include "engine/routine/Task.h"
#include "engine/ui/Button.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/Network/APIConnector.h"
#include "vantor/UI/UIPanel.h"

#include <string>
#include <string_view>
#include <vector>

// The screen over a friend's world while the player visits it, in the main panel's place: whose town it is, the area
// arrows, the map, the way home and the day's visiting gift. The gift is a mail to the host with the play settings'
// items, sent at most once a calendar day per friend, and the only thing a visit writes to the server.
class UIPlayHostMainPanel : public Vantor::UI::UIPanel {
public:
    static constexpr std::string_view ClassName = "UIPlayHostMainPanel";
    using MailItem = Vantor::Network::APIConnector::MailItem;

    // Authored.
    engine::Handle<UIHostUserHUD> hostUser;
    engine::Handle<engine::Button> btnMap;
    engine::Handle<engine::Button> btnHome;
    engine::Handle<engine::Button> btnGift;
    engine::Handle<UIMainAreaMoveMenu> areaMoveMenu;
    Vantor::Localization::LocalizationData localGoHome{Vantor::Localization::LocalizationTable::UI, "Visit/GoHome"};
    // {0} the host's name.
    Vantor::Localization::LocalizationData localGiftSend{Vantor::Localization::LocalizationTable::UI,
                                                         "Visit/Gift/Send"};
    // {0} the host's name.
    Vantor::Localization::LocalizationData localGiftSuccess{Vantor::Localization::LocalizationTable::UI,
                                                            "Visit/Gift/Success"};
    Vantor::Localization::LocalizationData localGiftAleady{Vantor::Localization::LocalizationTable::UI,
                                                           "Visit/Gift/Already"};
    // {0} the visitor's own name: the text of the mail the host receives.
    Vantor::Localization::LocalizationData localGiftReceive{Vantor::Localization::LocalizationTable::UI,
                                                            "Visit/Gift/Receive"};
    // Without a server session no mail can go out.
    Vantor::Localization::LocalizationData localGiftOffline{Vantor::Localization::LocalizationTable::UI,
                                                            "Visit/Gift/Offline"};

    void Awake() override;

    void Preload() override;
    void OnClickHome();
    void OnClickGift();
    void SendVisitingGift();

    // The mail's attachments: every item of the play settings' visiting gift, in order, with its whole amount.
    static std::vector<MailItem> GiftItems();

private:
    engine::Routine SendRoutine(std::string hostID, std::string message, std::vector<MailItem> items);
    // The host's shown name, escaped for the message boxes.
    std::string EscapedHostName() const;
};
