/*
 * Shows one friend's row and offers to visit or remove that friend. Both buttons ask through a
 * confirm panel first and act only in its callback, using copies of the row's values. The delete
 * button is hidden until the social panel's edit event reaches the cell, which listens only while
 * enabled. After a removal succeeds, the cell notifies the player and asks the social panel to
 * reload its friends.
 */
#include "game/ui/social/UIFriendScrollerCell.h"

#include "game/scenes/PlaySceneMain.h"
#include "game/scenes/SocialHandler.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/social/UISocialPanel.h"
#include "game/ui/social/UISocialParts.h"

#include "engine/core/GameObject.h"
#include "vantor/UI/UIConfirmPanel.h"

#include <any>
#include <string>

namespace {

// Results of any other type, or none at all, count as a refusal, because the pointer form of
// any_cast returns null instead of throwing.
bool Confirmed(const std::any& results) {
    const auto* answer = std::any_cast<Vantor::UI::UIConfirmPanel::Results>(&results);
    return answer != nullptr && answer->isConfirm;
}

} // namespace

// These subscriptions last from Awake to OnDestroy, unlike the edit subscription, which follows
// enabling and disabling.
void UIFriendScrollerCell::Awake() {
    if (engine::Button* button = visitBtn.Get())
        _visitToken = button->onClick.Subscribe([this] { OnClickVisitBtn(); });
    if (engine::Button* button = deleteBtn.Get())
        _deleteToken = button->onClick.Subscribe([this] { OnClickDeleteBtn(); });
}

void UIFriendScrollerCell::OnDestroy() {
    if (engine::Button* button = visitBtn.Get())
        button->onClick.Unsubscribe(_visitToken);
    if (engine::Button* button = deleteBtn.Get())
        button->onClick.Unsubscribe(_deleteToken);
}

// Each enabling starts with the delete button hidden, whatever state the cell was disabled in.
void UIFriendScrollerCell::OnEnable() {
    SetEditBtnState(false);
    _editToken = UISocialPanel::EditFriendListEvent.Subscribe([this] {
        // The event carries no state, so each cell flips its own button: hidden becomes shown, and
        // the next event hides it again.
        const engine::Button* button = deleteBtn.Get();
        SetEditBtnState(button != nullptr && !button->gameObject().activeSelf());
    });
}

void UIFriendScrollerCell::OnDisable() {
    // The handler captures `this`, so it must not outlast the enabled time; removing it here also
    // keeps a later OnEnable from subscribing twice.
    UISocialPanel::EditFriendListEvent.Unsubscribe(_editToken);
    _editToken = 0;
}

void UIFriendScrollerCell::SetEditBtnState(bool shown) {
    if (engine::Button* button = deleteBtn.Get())
        button->gameObject().SetActive(shown);
}

void UIFriendScrollerCell::SetData(const UIFriendScrollerData& data) {
    gameObject().SetActive(true);
    _data = data;
    // A reused cell may still show the delete button from its previous row, so it is hidden for
    // the new one.
    SetEditBtnState(false);
    if (engine::Image* image = icon.Get())
        image->SetSprite(UISocialParts::IconOf(data.userIcon));
    if (engine::Text* text = nicknameText.Get())
        text->SetText(UISocialParts::Nickname(data.nickname));
    if (engine::Text* text = expText.Get())
        text->SetText(UISocialParts::ExpText(data.exp));
}

void UIFriendScrollerCell::OnClickVisitBtn() {
    PlayUIManager* hub = PlayUIManager::Instance();
    if (hub == nullptr || _data.id.empty())
        return;
    // The id is copied because the cell can be given another friend while the question is open.
    const std::string id = _data.id;
    hub->OpenConfirm(UISocialParts::WithNickname(localVisitNotification, _data.nickname), "", "", "",
                     [id](const std::any& results) {
                         if (!Confirmed(results))
                             return;
                         // Looked up when the answer comes, not at the click, since the scene may
                         // have changed in between.
                         if (PlaySceneMain* main = PlaySceneMain::Instance())
                             main->VisitOther(id);
                     });
}

void UIFriendScrollerCell::OnClickDeleteBtn() {
    PlayUIManager* hub = PlayUIManager::Instance();
    if (hub == nullptr || _data.id.empty())
        return;
    // The nickname and message are copied along with the id, as they are needed twice over: once
    // in the question and again after the server's reply, when the cell may show someone else.
    const std::string id = _data.id;
    const std::string nickname = _data.nickname;
    const Vantor::Localization::LocalizationData deleted = localFriendDeleted;
    hub->OpenConfirm(UISocialParts::WithNickname(localDeleteNotification, nickname), "", "", "",
                     [id, nickname, deleted](const std::any& results) {
                         SocialHandler* handler = SocialHandler::Instance();
                         if (!Confirmed(results) || handler == nullptr)
                             return;
                         // A failed removal ends here, leaving the list unchanged and showing no
                         // message from this cell.
                         handler->SendUnfriendAPI(id, nickname, [nickname, deleted](bool ok) {
                             if (!ok)
                                 return;
                             if (PlayUIManager* ui = PlayUIManager::Instance())
                                 ui->OpenNotification(UISocialParts::WithNickname(deleted, nickname), "", "", nullptr);
                             // The action can be empty, and calling an empty std::function would
                             // throw.
                             if (UISocialPanel::RefreshFriendListAction)
                                 UISocialPanel::RefreshFriendListAction();
                         });
                     });
}
