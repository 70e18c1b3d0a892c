/*
 * Runs the screen shown over a visited world. Awake binds the buttons and Preload fills the host's
 * card and the area menu. A gift goes from OnClickGift through a confirmation to SendVisitingGift,
 * which puts the mail together and hands it to the coroutine SendRoutine. The social storage holds
 * the sending limit: it is asked before the confirmation opens and updated only after the server
 * has answered with success.
 */
#include "game/ui/visit/UIPlayHostMainPanel.h"

#include "game/data/AppDataManager.h"
#include "game/data/DBHandler.h"
#include "game/scenes/PlaySceneMain.h"
#include "game/ui/PlayUIManager.h"
#include "vantor/Network/ServerResult.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/ui/RichText.h"
#include "vantor/Time/TimeManager.h"
#include "vantor/UI/CommonUIManager.h"
#include "vantor/UI/UIConfirmPanel.h"

#include <any>
#include <functional>
#include <optional>
#include <utility>

namespace {

using Vantor::Network::APIConnector;

using Vantor::Network::kSuccess;
using Vantor::Network::kDuplicatedSession;

// A button that was not assigned is skipped, so the rest of the panel still works without it.
void Wire(const engine::Handle<engine::Button>& button, std::function<void()> action) {
    if (engine::Button* b = button.Get())
        b->onClick.Subscribe(std::move(action));
}

// The overlay stays up until it is closed, so a call with true needs a call with false on every
// path that follows.
void SetWaiting(bool on) {
    if (CommonUIManager* common = CommonUIManager::Instance())
        on ? common->OpenWaiting() : common->CloseWaiting();
}

} // namespace

void UIPlayHostMainPanel::Awake() {
    UIPanel::Awake();
    Wire(btnMap, [] {
        if (PlayUIManager* hub = PlayUIManager::Instance())
            hub->OpenMiniMapPopup({});
    });
    Wire(btnHome, [this] { OnClickHome(); });
    Wire(btnGift, [this] { OnClickGift(); });
}

void UIPlayHostMainPanel::Preload() {
    UIPanel::Preload();
    if (UIHostUserHUD* hud = hostUser.Get())
        hud->Initialize();
    // Every world starts in the flower shop.
    if (UIMainAreaMoveMenu* menu = areaMoveMenu.Get())
        menu->Initialize(Managed::AreaCode::FlowerShop);
}

void UIPlayHostMainPanel::OnClickHome() {
    PlayUIManager* hub = PlayUIManager::Instance();
    if (hub == nullptr)
        return;
    // The callback captures nothing from the panel and looks the scene up again when the answer
    // comes, because the scene may have changed while the box was open.
    hub->OpenConfirm(localGoHome.GetLocalizedString(), "", "", "", [](const std::any& results) {
        // The pointer form of any_cast gives null instead of throwing when the result holds
        // another type, and that counts as a refusal.
        const auto* answer = std::any_cast<Vantor::UI::UIConfirmPanel::Results>(&results);
        if (answer == nullptr || !answer->isConfirm)
            return;
        if (PlaySceneMain* scene = PlaySceneMain::Instance())
            scene->GoHome();
    });
}

// ShownName returns the nickname as the host typed it, so it is escaped here to keep markup
// characters in it from being read as rich text. A missing card gives an empty name.
std::string UIPlayHostMainPanel::EscapedHostName() const {
    const UIHostUserHUD* hud = hostUser.Get();
    return engine::RichText::Escape(hud != nullptr ? hud->ShownName() : std::string());
}

void UIPlayHostMainPanel::OnClickGift() {
    AppDataManager* data = AppDataManager::Instance();
    PlayUIManager* hub = PlayUIManager::Instance();
    if (data == nullptr || data->Storages() == nullptr || hub == nullptr)
        return;
    // A visit without a session (or to the start-up world, which has no owner) has no one to send a mail to.
    if (!data->IsServerLogined() || data->HostUserID().empty()) {
        hub->OpenNotification(localGiftOffline.GetLocalizedString(), "", "", {});
        return;
    }
    // Asked after the session check, so an offline player is told about the connection and not
    // about an earlier gift.
    if (!data->Storages()->Social().IsSendableVisitingGift(data->HostUserID())) {
        hub->OpenNotification(localGiftAleady.GetLocalizedString(), "", "", {});
        return;
    }
    // The confirmation can outlive this panel, so the callback holds a handle and looks it up on
    // the answer instead of keeping a bare this.
    engine::Handle<UIPlayHostMainPanel> self(this);
    hub->OpenConfirm(engine::Format(localGiftSend.GetLocalizedString(), EscapedHostName()), "", "", "",
                     [self](const std::any& results) {
                         const auto* answer = std::any_cast<Vantor::UI::UIConfirmPanel::Results>(&results);
                         if (answer == nullptr || !answer->isConfirm)
                             return;
                         if (UIPlayHostMainPanel* panel = self.Get())
                             panel->SendVisitingGift();
                     });
}

std::vector<UIPlayHostMainPanel::MailItem> UIPlayHostMainPanel::GiftItems() {
    std::vector<MailItem> items;
    const AppDataManager* data = AppDataManager::Instance();
    if (data == nullptr || data->Settings() == nullptr)
        return items;
    for (const Managed::Item& item : data->Settings()->Play().visitingGifts)
        items.push_back(MailItem::FromItem(item));
    return items;
}

void UIPlayHostMainPanel::SendVisitingGift() {
    AppDataManager* data = AppDataManager::Instance();
    if (data == nullptr || data->Storages() == nullptr)
        return;
    // The mail is written in the visitor's words and signed with the visitor's own name, not the host's; the host's
    // mailbox escapes it when it is shown.
    std::string nickname = data->Storages()->User().Nickname();
    if (nickname.empty())
        nickname = Vantor::Localization::LocalizationData(Vantor::Localization::LocalizationTable::UI,
                                                          "Main/User/DefaultNickname")
                       .GetLocalizedString();
    StartRoutine(
        SendRoutine(data->HostUserID(), engine::Format(localGiftReceive.GetLocalizedString(), nickname), GiftItems()));
}

// The parameters are taken by value because the coroutine runs on after its caller has returned;
// references to the caller's temporaries would dangle after the co_await.
engine::Routine UIPlayHostMainPanel::SendRoutine(std::string hostID, std::string message, std::vector<MailItem> items) {
    APIConnector* connector = APIConnector::Instance();
    if (connector == nullptr)
        co_return;
    // Opened only once the connector is known to exist, and closed straight after the wait, before
    // the answer is looked at, so none of the returns leaves the overlay up.
    SetWaiting(true);
    // The message and items are moved, but hostID is not, since the record of the sent gift below
    // still needs it.
    engine::Task<std::optional<Vantor::Network::SendMailAns>> request =
        connector->SendMail(APIConnector::MailType::Notice, hostID, std::move(message), std::move(items));
    std::optional<Vantor::Network::SendMailAns> answer = co_await request;
    SetWaiting(false);
    if (!answer) {
        engine::Log::Warning(engine::Format("{0}::{1}: no answer", ClassName, "SendVisitingGift"));
        co_return;
    }
    AppDataManager* data = AppDataManager::Instance();
    // Tested before the general failure, because this code also differs from kSuccess and would
    // otherwise end as a plain logged error without the handler being told.
    if (answer->code == kDuplicatedSession) {
        if (data != nullptr && data->DBHandler() != nullptr)
            data->DBHandler()->SetDuplicatedUser();
        co_return;
    }
    if (answer->code != kSuccess) {
        // Nothing is recorded, so the gift can be tried again.
        engine::Log::Error(engine::Format("{0}::{1}: error code={2}, message={3}", ClassName, "SendVisitingGift",
                                          answer->code, answer->message));
        co_return;
    }
    engine::Log::Info(engine::Format("{0}::{1}: Success", ClassName, "SendVisitingGift"));
    if (data != nullptr && data->Storages() != nullptr) {
        const Vantor::TimeUtility::TimeManager* clock = Vantor::TimeUtility::TimeManager::Instance();
        // Recorded under the same host ID that OnClickGift asks about, so the next click on the
        // gift button sees this one.
        data->Storages()->Social().AddVisitingGiftSent(hostID, clock != nullptr ? clock->GetTimeStamp_Sec() : 0);
        data->Save(false);
    }
    if (PlayUIManager* hub = PlayUIManager::Instance())
        hub->OpenNotification(engine::Format(localGiftSuccess.GetLocalizedString(), EscapedHostName()), "", "", {});
}
