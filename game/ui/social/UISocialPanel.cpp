#include "game/ui/social/UISocialPanel.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/data/storages/UserStorage.h"
#include "game/scenes/DialogueManager.h"
#include "game/scenes/InGameNotificationManager.h"
#include "game/scenes/SocialHandler.h"
#include "game/tables/LocalizationDataTable.h"
#include "game/tables/TableContainer.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/social/UISocialParts.h"

#include "engine/log/Format.h"
#include "engine/ui/RichText.h"
#include "vantor/Sound/MusicBox.h"
#include "vantor/UI/UIConfirmPanel.h"

#include <any>
#include <optional>
#include <utility>

namespace {

constexpr int kFriendsTab = 0;
constexpr int kRecommendTab = 1;

UserStorage* Users() {
    AppDataManager* data = AppDataManager::Instance();
    return data != nullptr && data->Storages() != nullptr ? &data->Storages()->User() : nullptr;
}

void PlayToggleSound() {
    if (auto* musicBox = Vantor::Sound::MusicBox::Instance())
        musicBox->PlaySFX(Vantor::Sound::MusicBox::SfxType::DefaultClick);
}

} // namespace

void UISocialPanel::Awake() {
    UIPanel::Awake();
    Wire(editIconBtn, [] {
        if (PlayUIManager* hub = PlayUIManager::Instance())
            hub->OpenEditUserIconPopup({});
    });
    Wire(editNicknameBtn, [] {
        if (PlayUIManager* hub = PlayUIManager::Instance())
            hub->OpenEditUserNicknamePopup({});
    });
    Wire(recieveFriendPopupBtn, [] {
        if (PlayUIManager* hub = PlayUIManager::Instance())
            hub->OpenFriendRequestPopup({});
    });
    Wire(searchBtn, [this] {
        const engine::InputField* field = inputSearchUserNickname.Get();
        TrySearchOtherUser(field != nullptr ? field->text() : std::string());
    });
    Wire(refreshRecommendListBtn, [this] { TryGetRecommendList(); });
    Wire(editBtn, [] { EditFriendListEvent.Invoke(); });
}

void UISocialPanel::Wire(const engine::Handle<engine::Button>& button, std::function<void()> handler) {
    if (engine::Button* b = button.Get())
        _clicks.emplace_back(button, b->onClick.Subscribe(std::move(handler)));
}

void UISocialPanel::OnDestroy() {
    for (auto& [button, token] : _clicks)
        if (engine::Button* b = button.Get())
            b->onClick.Unsubscribe(token);
    _clicks.clear();
    UIPanel::OnDestroy();
}

void UISocialPanel::OnEnable() {
    _iconToken = UserStorage::OnUpdateUserIcon.Subscribe([this] { UpdateUserIcon(); });
    _nicknameToken = UserStorage::OnUpdateNickname.Subscribe([this](const std::string&) { UpdateNickname(); });
    _marksToken = InGameNotificationManager::OnUpdateInGameNotification.Subscribe([this] { UpdateNotificationMark(); });
    RefreshFriendListAction = [this] { TryGetFriendList(); };
    RefreshRecommendListAction = [this] { TryGetRecommendList(); };
}

void UISocialPanel::OnDisable() {
    UserStorage::OnUpdateUserIcon.Unsubscribe(_iconToken);
    UserStorage::OnUpdateNickname.Unsubscribe(_nicknameToken);
    InGameNotificationManager::OnUpdateInGameNotification.Unsubscribe(_marksToken);
    _iconToken = _nicknameToken = _marksToken = 0;
    RefreshFriendListAction = nullptr;
    RefreshRecommendListAction = nullptr;
}

void UISocialPanel::Preload() {
    UIPanel::Preload();
    if (!_initialized) {
        _initialized = true;
        for (std::size_t index = 0; index < categories.size(); ++index)
            if (Vantor::UI::UIToggleSwitch* toggle = categories[index].uiToggle.Get())
                toggle->Initialize(static_cast<int>(index), false,
                                   [this](int id, bool isOn) { OnToggleValueChanged(id, isOn); });
    }
    if (UIRecommendScrollerView* view = recommendView.Get())
        view->Preload();
}

void UISocialPanel::Open(CloseCallback cbClose) {
    AppDataManager* data = AppDataManager::Instance();
    if (data == nullptr || !data->IsServerLogined()) {
        if (PlayUIManager* hub = PlayUIManager::Instance()) {
            const std::string text = data != nullptr && data->Tables() != nullptr
                                         ? data->Tables()->LocalData().NetworkFailed()
                                         : std::string();
            hub->OpenNotification(text, "", "", {});
        }
        if (cbClose)
            cbClose(std::any{});
        return;
    }
    if (!_initialized)
        Preload();
    UIPanel::Open(std::move(cbClose));
    UpdateUserIcon();
    UpdateNickname();
    if (engine::Text* uid = userInfo.userUID.Get())
        uid->SetText(engine::Format(localUID.GetLocalizedString(), engine::RichText::Escape(data->UserID())));
    if (!categories.empty())
        if (Vantor::UI::UIToggleSwitch* toggle = categories[kFriendsTab].uiToggle.Get()) {
            toggle->SetToggle(true);
            // The tab group keeps one tab on, so at the first opening the friends tab is on already without its
            // page: it counts as switched on now.
            const engine::GameObject* page = categories[kFriendsTab].Tap.Get();
            if (page != nullptr && !page->activeSelf())
                OnToggleValueChanged(kFriendsTab, true);
        }
    UpdateNotificationMark();
    if (DialogueManager* dialogue = DialogueManager::Instance())
        dialogue->TryDialogue(Dialogue::Code::SocialIntroduction);
}

void UISocialPanel::UpdateUserIcon() {
    UserStorage* users = Users();
    if (engine::Image* image = userInfo.userIcon.Get(); image != nullptr && users != nullptr)
        image->SetSprite(users->GetUserIcon());
}

void UISocialPanel::UpdateNickname() {
    UserStorage* users = Users();
    if (engine::Text* text = userInfo.userNickname.Get(); text != nullptr && users != nullptr)
        text->SetText(UISocialParts::Nickname(users->Nickname()));
}

void UISocialPanel::UpdateNotificationMark() {
    const InGameNotificationManager* marks = InGameNotificationManager::Instance();
    if (engine::GameObject* mark = goNotificationMark.Get())
        mark->SetActive(marks != nullptr && marks->IsSocialOn());
}

void UISocialPanel::OnToggleValueChanged(int id, bool isOn) {
    if (id < 0 || id >= static_cast<int>(categories.size()))
        return;
    if (engine::GameObject* page = categories[static_cast<std::size_t>(id)].Tap.Get())
        page->SetActive(isOn);
    if (!isOn)
        return;
    PlayToggleSound();
    if (id == kFriendsTab)
        TryGetFriendList();
    else if (id == kRecommendTab)
        TryGetRecommendList();
}

void UISocialPanel::TryGetFriendList() {
    if (engine::Button* button = editBtn.Get())
        button->SetInteractable(false);
    if (engine::Text* text = amountText.Get())
        text->SetText("");
    if (engine::Text* text = emptyFriendListText.Get())
        text->gameObject().SetActive(false);
    UIFriendScrollerView* view = friendView.Get();
    if (view == nullptr)
        return;
    engine::Handle<UISocialPanel> self(this);
    view->Show([self](int count) {
        UISocialPanel* panel = self.Get();
        if (panel == nullptr)
            return;
        if (engine::Text* text = panel->emptyFriendListText.Get())
            text->gameObject().SetActive(count == 0);
        if (engine::Text* text = panel->amountText.Get())
            text->SetText(UISocialParts::AmountText(panel->localFriendAmount, static_cast<std::size_t>(count)));
        if (engine::Button* button = panel->editBtn.Get())
            button->SetInteractable(true);
    });
}

void UISocialPanel::TryGetRecommendList() {
    if (engine::Text* text = emptyRecommendListText.Get())
        text->gameObject().SetActive(false);
    UIRecommendScrollerView* view = recommendView.Get();
    if (view == nullptr)
        return;
    engine::Handle<UISocialPanel> self(this);
    view->Show([self](bool isEmpty) {
        if (UISocialPanel* panel = self.Get())
            if (engine::Text* text = panel->emptyRecommendListText.Get())
                text->gameObject().SetActive(isEmpty);
    });
}

void UISocialPanel::TrySearchOtherUser(const std::string& searchNickname) {
    SocialHandler* handler = SocialHandler::Instance();
    if (handler == nullptr)
        return;
    const Vantor::Localization::LocalizationData already = localSendRequestAlready;
    const Vantor::Localization::LocalizationData ask = localSendRequestNotification;
    const Vantor::Localization::LocalizationData sent = localFriendRequest;
    handler->SearchOtherUserFromAPI(searchNickname, [already, ask, sent](std::optional<SearchUserData> found) {
        PlayUIManager* hub = PlayUIManager::Instance();
        if (!found || hub == nullptr)
            return;
        if (found->isFriend) {
            hub->OpenNotification(UISocialParts::WithNickname(already, found->nickname), "", "", nullptr);
            return;
        }
        const std::string id = found->id;
        hub->OpenSpriteConfirm(
            UISocialParts::IconOf(found->userIcon), 0, "", UISocialParts::WithNickname(ask, found->nickname), "",
            UISocialParts::Local("Popup/Cancel").GetLocalizedString(), [id, sent](const std::any& results) {
                const auto* answer = std::any_cast<Vantor::UI::UIConfirmPanel::Results>(&results);
                SocialHandler* social = SocialHandler::Instance();
                if (answer == nullptr || !answer->isConfirm || social == nullptr)
                    return;
                social->SendFriendRequestAPI(id, [sent](bool ok) {
                    if (!ok)
                        return;
                    if (PlayUIManager* ui = PlayUIManager::Instance())
                        ui->OpenNotification(sent.GetLocalizedString(), "", "", nullptr);
                });
            });
    });
}
