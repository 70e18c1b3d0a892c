#include "game/ui/social/UIRecommendScrollerCell.h"

#include "game/scenes/SocialHandler.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/social/UISocialPanel.h"
#include "game/ui/social/UISocialParts.h"

#include "engine/core/GameObject.h"
#include "vantor/UI/UIConfirmPanel.h"

#include <any>
#include <string>

void UIRecommendScrollerCell::Awake() {
    if (engine::Button* button = visitBtn.Get())
        _addToken = button->onClick.Subscribe([this] { OnClickAddFriend(); });
}

void UIRecommendScrollerCell::OnDestroy() {
    if (engine::Button* button = visitBtn.Get())
        button->onClick.Unsubscribe(_addToken);
}

void UIRecommendScrollerCell::SetData(const UIRecommendScrollerData& data) {
    gameObject().SetActive(true);
    _data = data;
    // An identity of code or id 0 names no row, so the fallback visitor stands in.
    if (engine::Image* image = icon.Get())
        image->SetSprite(UISocialParts::IconOf(data.userIcon));
    if (engine::Text* text = nicknameText.Get())
        text->SetText(UISocialParts::Nickname(data.nickname));
    if (engine::Text* text = expText.Get())
        text->SetText(UISocialParts::ExpText(data.exp));
}

void UIRecommendScrollerCell::OnClickAddFriend() {
    PlayUIManager* hub = PlayUIManager::Instance();
    if (hub == nullptr || _data.id.empty())
        return;
    const std::string id = _data.id;
    const Vantor::Localization::LocalizationData sent = localFriendRequest;
    hub->OpenSpriteConfirm(UISocialParts::IconOf(_data.userIcon), 0, "",
                           UISocialParts::WithNickname(localSendRequestNotification, _data.nickname), "",
                           UISocialParts::Local("Popup/Cancel").GetLocalizedString(),
                           [id, sent](const std::any& results) {
                               const auto* answer = std::any_cast<Vantor::UI::UIConfirmPanel::Results>(&results);
                               SocialHandler* handler = SocialHandler::Instance();
                               if (answer == nullptr || !answer->isConfirm || handler == nullptr)
                                   return;
                               handler->SendFriendRequestAPI(id, [sent](bool ok) {
                                   if (!ok)
                                       return;
                                   if (PlayUIManager* ui = PlayUIManager::Instance())
                                       ui->OpenNotification(sent.GetLocalizedString(), "", "", nullptr);
                                   if (UISocialPanel::RefreshRecommendListAction)
                                       UISocialPanel::RefreshRecommendListAction();
                               });
                           });
}
