/*
 * Shows one asking player's row and carries the answer to the server. SetData copies the row into
 * `_data`, which both buttons read when clicked. Deny sends at once, while accept opens a confirm
 * panel and sends from its callback. Both paths meet in the static Respond, which works only on
 * values passed to it, so a request under way doesn't depend on the cell.
 */
#include "game/ui/social/UIFriendRequestScrollerCell.h"

#include "game/data/AppDataManager.h"
#include "game/data/DBHandler.h"
#include "game/scenes/SocialHandler.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/social/UIFriendRequestPopup.h"
#include "game/ui/social/UISocialParts.h"
#include "vantor/Network/ServerResult.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "vantor/Network/APIConnector.h"
#include "vantor/UI/UIConfirmPanel.h"

#include <any>
#include <optional>
#include <utility>

namespace {

using Vantor::Network::kDuplicatedSession;
using Vantor::Network::kSuccess;

} // namespace

// The handlers capture `this` directly, so the tokens are kept for OnDestroy to remove them before
// the cell goes away.
void UIFriendRequestScrollerCell::Awake() {
    if (engine::Button* button = AcceptBtn.Get())
        _acceptToken = button->onClick.Subscribe([this] { OnClickAcceptBtn(); });
    if (engine::Button* button = DeleteBtn.Get())
        _denyToken = button->onClick.Subscribe([this] { OnClickDenyBtn(); });
}

void UIFriendRequestScrollerCell::OnDestroy() {
    if (engine::Button* button = AcceptBtn.Get())
        button->onClick.Unsubscribe(_acceptToken);
    if (engine::Button* button = DeleteBtn.Get())
        button->onClick.Unsubscribe(_denyToken);
}

// Activates the object first, then overwrites icon, nickname and experience, so a reused cell
// keeps nothing of its previous row.
void UIFriendRequestScrollerCell::SetData(const UIFriendRequestScrollerData& data) {
    gameObject().SetActive(true);
    _data = data.Clone();
    if (engine::Image* image = icon.Get())
        image->SetSprite(UISocialParts::IconOf(data.userIcon));
    if (engine::Text* text = nicknameText.Get())
        text->SetText(UISocialParts::Nickname(data.nickname));
    if (engine::Text* text = expText.Get())
        text->SetText(UISocialParts::ExpText(data.exp));
}

// An empty id means no row has been set, so there is nobody to answer and the click is ignored.
void UIFriendRequestScrollerCell::OnClickAcceptBtn() {
    PlayUIManager* hub = PlayUIManager::Instance();
    if (hub == nullptr || _data.id.empty())
        return;
    // Takes the sprite the row shows now, or works it out from the stored icon when no image is
    // attached.
    const engine::Image* image = icon.Get();
    const std::string sprite = image != nullptr ? image->sprite() : UISocialParts::IconOf(_data.userIcon);
    // Copies for the callback: by the time the player confirms, this cell may hold another row,
    // and the answer must still go to the player named in the question.
    std::string id = _data.id;
    std::string nickname = _data.nickname;
    Vantor::Localization::LocalizationData allow = localAllow;
    hub->OpenSpriteConfirm(sprite, 0, "", UISocialParts::WithNickname(localRequestNotification, nickname), "",
                           UISocialParts::Local("Popup/Cancel").GetLocalizedString(),
                           [id, nickname, allow](const std::any& results) {
                               // The pointer form of any_cast gives null for an empty or different
                               // result instead of throwing, so anything but a clear confirmation
                               // sends nothing.
                               const auto* answer = std::any_cast<Vantor::UI::UIConfirmPanel::Results>(&results);
                               if (answer != nullptr && answer->isConfirm)
                                   Respond(id, nickname, true, allow);
                           });
}

void UIFriendRequestScrollerCell::OnClickDenyBtn() {
    if (_data.id.empty())
        return;
    Respond(_data.id, _data.nickname, false, localDeny);
}

// `done` is the success message, chosen by the caller: `localAllow` for accept and `localDeny` for
// deny.
void UIFriendRequestScrollerCell::Respond(std::string id, std::string nickname, bool accept,
                                          Vantor::Localization::LocalizationData done) {
    Vantor::Network::APIConnector* connector = Vantor::Network::APIConnector::Instance();
    if (connector == nullptr)
        return;
    // Raised only once a connector is found, so the early return above leaves no indicator
    // showing.
    UISocialParts::SetWaiting(true);
    // Owned by the handler, which lives as long as the play scene: a cell recycled meanwhile does not cut it short.
    engine::RoutineScheduler::Spawn<std::optional<Vantor::Network::ResponseFriendRequestAns>>(
        connector->ResponseFriendRequest(std::move(id), accept),
        [nickname = std::move(nickname), accept,
         done = std::move(done)](std::optional<Vantor::Network::ResponseFriendRequestAns> answer) {
            // Comes before every return below, so the indicator is lowered with or without an
            // answer.
            UISocialParts::SetWaiting(false);
            if (!answer)
                return;
            // Any answer reloads the list, even a refusal, while a missing one leaves it as it is.
            // The action is empty when the popup is disabled, hence the check.
            if (UIFriendRequestPopup::RefreshRequestListAction)
                UIFriendRequestPopup::RefreshRequestListAction();
            if (answer->code == kSuccess) {
                if (PlayUIManager* hub = PlayUIManager::Instance())
                    hub->OpenNotification(UISocialParts::WithNickname(done, nickname), "", "", nullptr);
                return;
            }
            engine::Log::Warning(answer->message);
            if (accept && answer->code == kDuplicatedSession)
                if (AppDataManager* data = AppDataManager::Instance(); data != nullptr && data->DBHandler() != nullptr)
                    data->DBHandler()->SetDuplicatedUser();
        },
        SocialHandler::Instance());
}
