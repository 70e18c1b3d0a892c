/*
 * Shows one message and runs its two server requests, reading and deleting, as routines that
 * resume when the answer arrives. Opening stores the message first, because the read routine later
 * takes the items from that stored copy and the delete button takes its id from there. An unread
 * message starts without any reward shown, and the reward appears only after a successful answer.
 * Closing also tells the message list to reload, so its rows follow what happened here.
 */
#include "game/ui/mail/UIMessagePopup.h"

#include "game/ui/UIWaiting.h"
#include "game/ui/mail/UIMessageScrollerController.h"
#include "vantor/Network/ServerResult.h"

#include "game/data/AppDataManager.h"
#include "game/data/DBHandler.h"
#include "game/scenes/IPlayUIManager.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/routine/Task.h"
#include "engine/ui/RichText.h"
#include "vantor/UI/CommonUIManager.h"

namespace {

using Vantor::Network::kSuccess;
using Vantor::Network::kDuplicatedSession;

// Flags the user as logged in elsewhere; does nothing when the app data or its database handler is
// missing.
void MarkDuplicated() {
    if (AppDataManager* app = AppDataManager::Instance(); app != nullptr && app->DBHandler() != nullptr)
        app->DBHandler()->SetDuplicatedUser();
}

} // namespace

void UIMessagePopup::Awake() {
    UIPanel::Awake();
    if (engine::Button* button = closeBtn.Get())
        _closeToken = button->onClick.Subscribe([this] { Close(); });
    // The id is read at the click, not now, so this one subscription serves whichever message is
    // open.
    if (engine::Button* button = deleteBtn.Get())
        _deleteToken = button->onClick.Subscribe([this] { OnClickDeleteBtn(MailType::Notice, _data.id); });
}

void UIMessagePopup::OnDestroy() {
    if (engine::Button* button = closeBtn.Get())
        button->onClick.Unsubscribe(_closeToken);
    if (engine::Button* button = deleteBtn.Get())
        button->onClick.Unsubscribe(_deleteToken);
    UIPanel::OnDestroy();
}

// A read message makes no request and grants nothing; its received mark appears only if it had
// exactly one item.
void UIMessagePopup::Open(const UIMessageScrollerData& data, CloseCallback cbClose) {
    UIPanel::Open(std::move(cbClose));
    _data = data;
    SetUI(data);
    if (data.isRead) {
        if (engine::GameObject* mark = receivedRewardImage.Get())
            mark->SetActive(data.reward.size() == 1);
        if (UIManagedItem* item = rewardItem.Get())
            item->gameObject().SetActive(false);
        return;
    }
    // Clears what an earlier message may have left visible before the request starts.
    ShowReward(false);
    // Messages are always read and deleted as notices, whatever type the server gave them.
    ReadMail(MailType::Notice, data.id);
}

void UIMessagePopup::SetUI(const UIMessageScrollerData& data) {
    if (engine::Image* image = icon.Get())
        image->SetSprite(data.senderIcon);
    // Nickname and text are escaped so that markup typed by a sender appears as plain characters.
    if (engine::Text* text = nameText.Get())
        text->SetText(engine::RichText::Escape(data.senderNickname));
    if (engine::Text* text = contentText.Get())
        text->SetText(engine::RichText::Escape(data.Content));
    if (engine::Text* text = expirateDate.Get())
        text->SetText(data.expirateDate);
}

// With granted set, one item shows the item slot and three items show the bundle mark instead.
// Without it, or with no items, everything is hidden.
void UIMessagePopup::ShowReward(bool granted) {
    const bool one = granted && _data.reward.size() == 1;
    if (UIManagedItem* item = rewardItem.Get()) {
        item->gameObject().SetActive(one);
        if (one)
            item->SetItem(_data.reward.front());
    }
    if (engine::GameObject* bundle = rewardBundleIcon.Get())
        bundle->SetActive(granted && _data.reward.size() > 1);
    if (engine::GameObject* mark = receivedRewardImage.Get())
        mark->SetActive(false);
}

void UIMessagePopup::ReadMail(MailType type, const std::string& id) {
    StartRoutine(ReadRoutine(type, id));
}

// The id is taken by value because the routine outlives the call that started it, and a reference
// could dangle after the wait.
engine::Routine UIMessagePopup::ReadRoutine(MailType type, std::string id) {
    Vantor::Network::APIConnector* connector = Vantor::Network::APIConnector::Instance();
    if (connector == nullptr)
        co_return;
    // The waiting state is lifted right after the answer, before any of the early exits, so none
    // of them leaves it on.
    SetWaiting(true);
    engine::Task<std::optional<Vantor::Network::ReadMailAns>> request = connector->ReadMail(type, id);
    std::optional<Vantor::Network::ReadMailAns> answer = co_await request;
    SetWaiting(false);
    if (!answer) {
        engine::Log::Warning(engine::Format("{0}::{1}: no answer. mail({2})", ClassName, "ReadMail", id));
        co_return;
    }
    if (answer->code == kDuplicatedSession) {
        MarkDuplicated();
        co_return;
    }
    if (answer->code != kSuccess) {
        engine::Log::Error(engine::Format("{0}", answer->code));
        co_return;
    }
    // The items are gained only once the server marked the message read, so it can never pay twice.
    AppDataManager* app = AppDataManager::Instance();
    if (_data.reward.empty() || app == nullptr)
        co_return;
    // Items are added to the player's data first, then shown, and saved last so that the save
    // includes all of them.
    for (const Managed::Item& item : _data.reward)
        app->CollectManagedItem(item, Managed::CollectHow::MailMessage);
    if (IPlayUIManager* hub = IPlayUIManager::Instance())
        hub->OpenRewardPopup(_data.reward, {});
    ShowReward(true);
    app->Save(false);
}

void UIMessagePopup::OnClickDeleteBtn(MailType type, const std::string& id) {
    StartRoutine(DeleteRoutine(type, id));
}

// The id is a copy here as well, since the stored message can change during the wait.
engine::Routine UIMessagePopup::DeleteRoutine(MailType type, std::string id) {
    Vantor::Network::APIConnector* connector = Vantor::Network::APIConnector::Instance();
    if (connector == nullptr)
        co_return;
    SetWaiting(true);
    engine::Task<std::optional<Vantor::Network::DeleteMailAns>> request = connector->DeleteMail(type, id);
    std::optional<Vantor::Network::DeleteMailAns> answer = co_await request;
    SetWaiting(false);
    if (answer && answer->code == kDuplicatedSession)
        MarkDuplicated();
    else if (answer && answer->code != kSuccess)
        engine::Log::Error(engine::Format("{0}", answer->code));
    // The popup closes whatever the answer was, even when there was none; only a missing connector
    // leaves it open.
    Close();
}

// The base closes first, then the list is told to reload. This covers deleting as well as a
// message that was just marked read.
void UIMessagePopup::Close() {
    UIPanel::Close();
    UIMessageScrollerController::ReloadMessageScrollerAction.Invoke();
}
