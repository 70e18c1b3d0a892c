/*
 * Changes the player's nickname in exchange for one ticket. Open resets the field, the end of an
 * edit judges the text, and submit checks ticket, text and banned words before it asks for
 * confirmation. Only then does ChangeRoutine send the request, and OnChangeAnswer takes the ticket
 * and stores the name on success alone. The ticket's id is kept in the popup from submit until the
 * answer. Confirmation and answer arrive later, so their callbacks reach the popup through a
 * handle and look the managers up again.
 */
#include "game/ui/profile/UIEditUserNicknamePopup.h"

#include "game/data/AppDataManager.h"
#include "game/data/DBHandler.h"
#include "game/scenes/login/ui/UINicknamePanel.h"
#include "game/tables/BannedWordTable.h"
#include "game/tables/TableContainer.h"
#include "game/ui/PlayUIManager.h"
#include "vantor/Network/ServerResult.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/routine/Task.h"
#include "vantor/Managed/ConsumablesCode.h"
#include "vantor/Managed/ConsumeWhere.h"
#include "vantor/Network/APIConnector.h"
#include "vantor/UI/CommonUIManager.h"
#include "vantor/UI/UIConfirmPanel.h"

namespace {

using Vantor::Network::kSuccess;
// Answer codes that OnChangeAnswer turns into a message in the popup: 7 shows the duplicate text,
// 8 the same text as a name refused locally.
constexpr int kAlreadyExistNick = 7;
constexpr int kInvalidNicknameLen = 8;
using Vantor::Network::kDuplicatedSession;

void SetWaiting(bool on) {
    if (CommonUIManager* common = CommonUIManager::Instance())
        on ? common->OpenWaiting() : common->CloseWaiting();
}

// Without a data manager or settings this is false, so the request is not held back.
bool ClientOnly() {
    AppDataManager* app = AppDataManager::Instance();
    return app != nullptr && app->Settings() != nullptr && app->Settings()->system.clientOnly;
}

} // namespace

void UIEditUserNicknamePopup::Awake() {
    UIPanel::Awake();
    if (engine::InputField* input = inputNickname.Get())
        _endEditToken = input->onEndEdit.Subscribe([this](std::string name) { OnEndEditName(name); });
    if (engine::Button* button = btn.Get())
        _submitToken = button->onClick.Subscribe([this] { OnClickSubmitBtn(); });
}

void UIEditUserNicknamePopup::OnDestroy() {
    // Both handlers hold a bare this and must be removed while the popup still exists.
    if (engine::InputField* input = inputNickname.Get())
        input->onEndEdit.Unsubscribe(_endEditToken);
    if (engine::Button* button = btn.Get())
        button->onClick.Unsubscribe(_submitToken);
    UIPanel::OnDestroy();
}

void UIEditUserNicknamePopup::Open(CloseCallback cbClose) {
    UIPanel::Open(std::move(cbClose));
    if (engine::InputField* input = inputNickname.Get()) {
        input->SetText("");
        // The server counts a nickname in UTF-16 units, so the field does too.
        input->SetLimitUnit(engine::InputField::LimitUnit::Utf16Units);
        input->SetCharacterLimit(maxLimit);
    }
    // Removes a message left from an earlier opening.
    SetResult("");
    ShowTicket();
}

void UIEditUserNicknamePopup::ShowTicket() {
    engine::Text* line = ChangeItemAmount.Get();
    AppDataManager* app = AppDataManager::Instance();
    if (line == nullptr || app == nullptr)
        return;
    const auto [row, amount] = app->GetConsumablesData(Managed::ConsumablesCode::NicknameChangeTicket);
    const std::string name = row ? row->localName.GetLocalizedString() : std::string();
    // Shows the amount held before the price: with 3 tickets the line ends in (3 / 1). If the
    // ticket has no table row, the name is empty but the amount still appears.
    line->SetText(engine::Format("{0} ({1} / 1)", name, amount));
    // Red uses the same test, an amount of 0 or less, by which the submit step refuses.
    line->SetColor(amount <= 0 ? engine::Color{1.0f, 0.0f, 0.0f, 1.0f} : engine::Color{0.0f, 0.0f, 0.0f, 1.0f});
}

std::string UIEditUserNicknamePopup::CurrentText() const {
    engine::InputField* input = inputNickname.Get();
    return input != nullptr ? input->text() : std::string();
}

void UIEditUserNicknamePopup::SetResult(const std::string& text) {
    if (engine::Text* result = ResultText.Get())
        result->SetText(text);
}

bool UIEditUserNicknamePopup::IsNicknameValid(const std::string& nickname) const {
    // The text in the field is what gets judged; the argument serves the log line.
    const std::string text = CurrentText();
    // The login panel's check, so that a name judged here is judged as at sign-up and by the server.
    const bool valid = IsLetterOrDigitInString(text) && UINicknamePanel::IsValidNickname(text, minLimit, maxLimit);
    engine::Log::Info(engine::Format(valid ? "{0}::{1}: return true. name({2}))" : "{0}::{1}: return false. name({2}))",
                                     ClassName, "IsNicknameValid", nickname));
    return valid;
}

bool UIEditUserNicknamePopup::IsLetterOrDigitInString(const std::string& strText) const {
    // This size is in bytes. For letters outside ASCII it is larger than the UTF-16 length that
    // OnEndEditName logs.
    engine::Log::Info(engine::Format("Byte : {0}", static_cast<int>(strText.size())));
    return UINicknamePanel::IsLettersAndDigits(strText);
}

void UIEditUserNicknamePopup::OnEndEditName(const std::string& name) {
    const bool valid = IsNicknameValid(name);
    engine::Log::Info(engine::Format("{0}::{1}: name({2}), isValid({3}, size({4}))", ClassName, "OnEndEditName", name,
                                     valid, UINicknamePanel::Utf16Length(CurrentText())));
    // Banned words are not looked up here, so such a name enables the button and is refused on
    // submit.
    if (engine::Button* button = btn.Get())
        button->SetInteractable(valid);
    SetResult(valid ? std::string() : localInvalid.GetLocalizedString());
}

void UIEditUserNicknamePopup::OnClickSubmitBtn() {
    AppDataManager* app = AppDataManager::Instance();
    PlayUIManager* hub = PlayUIManager::Instance();
    if (app == nullptr || hub == nullptr)
        return;
    // The amount is read again at the tap, because the line drawn by ShowTicket dates from the
    // opening.
    const auto [row, amount] = app->GetConsumablesData(Managed::ConsumablesCode::NicknameChangeTicket);
    const std::string ticketName = row ? row->localName.GetLocalizedString() : std::string();
    // Without a ticket the player is offered the store instead. This callback captures nothing, so
    // it does not depend on this popup, which may be closed along with the other panels.
    if (!row || amount <= 0) {
        hub->OpenConfirm(engine::Format(localNotEnoughItem.GetLocalizedString(), ticketName), "", "", "",
                         [](const std::any& results) {
                             // The pointer form of any_cast gives null for a missing or different
                             // result, so that counts as a refusal instead of throwing.
                             const auto* answer = std::any_cast<Vantor::UI::UIConfirmPanel::Results>(&results);
                             PlayUIManager* playUI = PlayUIManager::Instance();
                             if (answer == nullptr || !answer->isConfirm || playUI == nullptr)
                                 return;
                             // The store is opened from the callback of CloseAll, so that it is
                             // not among the panels being closed.
                             playUI->CloseAll([] {
                                 if (PlayUIManager* again = PlayUIManager::Instance())
                                     again->OpenStorePanel(Store::Category::Game, {});
                             });
                         });
        return;
    }
    const std::string text = CurrentText();
    // Judged again, because the button's state reflects the last finished edit and not necessarily
    // the text now in the field.
    if (!IsNicknameValid(text))
        return;
    // Comes before the confirmation, so a banned name never reaches the server from here. Without
    // tables the lookup is skipped.
    if (app->Tables() != nullptr && app->Tables()->BannedWord().Contains(text)) {
        SetResult(localInvalid.GetLocalizedString());
        return;
    }
    // Kept for OnChangeAnswer, which runs after this row is out of scope and has to know which
    // item to take.
    _ticketId = row->id;
    engine::Handle<UIEditUserNicknamePopup> self(this);
    hub->OpenConfirm(engine::Format(localChangePopup.GetLocalizedString(), ticketName, 1, text), "", "", "",
                     [self](const std::any& results) {
                         const auto* answer = std::any_cast<Vantor::UI::UIConfirmPanel::Results>(&results);
                         UIEditUserNicknamePopup* popup = self.Get();
                         // In client-only mode a confirmed change ends here: no request is sent,
                         // and ticket and name stay as they are.
                         if (answer == nullptr || !answer->isConfirm || popup == nullptr || ClientOnly())
                             return;
                         SetWaiting(true);
                         // The popup may be gone by the time the server answers, so the handle is
                         // resolved once more inside the callback.
                         popup->TryChangeNickname([self](const std::optional<Vantor::Network::ChangeNickAns>& changed) {
                             if (UIEditUserNicknamePopup* shown = self.Get())
                                 shown->OnChangeAnswer(changed);
                         });
                     });
}

void UIEditUserNicknamePopup::TryChangeNickname(
    std::function<void(const std::optional<Vantor::Network::ChangeNickAns>&)> cbAns) {
    StartRoutine(ChangeRoutine(CurrentText(), std::move(cbAns)));
}

// Name and callback are taken by value because the coroutine outlives the call that starts it; a
// reference to the caller's temporary would dangle after the first suspension.
engine::Routine UIEditUserNicknamePopup::ChangeRoutine(
    std::string nickname, std::function<void(const std::optional<Vantor::Network::ChangeNickAns>&)> cbAns) {
    Vantor::Network::APIConnector* connector = Vantor::Network::APIConnector::Instance();
    if (connector == nullptr) {
        // Closes the waiting screen opened at the confirmation, which would otherwise stay up. The
        // callback is not called in this case.
        SetWaiting(false);
        co_return;
    }
    SetWaiting(true);
    engine::Task<std::optional<Vantor::Network::ChangeNickAns>> request = connector->ChangeNickReq(nickname);
    std::optional<Vantor::Network::ChangeNickAns> answer = co_await request;
    // The waiting screen goes first, so that whatever the callback shows is not covered by it.
    SetWaiting(false);
    if (cbAns)
        cbAns(answer);
    // After the callback only the local answer is used, since a success closes the popup.
    if (answer && answer->code != kSuccess)
        engine::Log::Warning(answer->message);
}

void UIEditUserNicknamePopup::OnChangeAnswer(const std::optional<Vantor::Network::ChangeNickAns>& answer) {
    // With no answer at all, ticket, name and message stay unchanged and the popup remains open.
    if (!answer)
        return;
    engine::Log::Info(engine::Format("{0}::{1}: result({2})", ClassName, "TryChangeNickname", answer->code));
    switch (answer->code) {
    case kSuccess: {
        AppDataManager* app = AppDataManager::Instance();
        if (app == nullptr)
            return;
        // The ticket is spent only after the server has accepted the name, so a refusal costs
        // nothing. Both storage changes come before Save, which keeps them in the same save.
        app->Storages()->Consumables().Decrease(_ticketId, 1, Managed::ConsumeWhere::ChangeNickname);
        app->Storages()->User().SetNickName(CurrentText());
        app->Save(false);
        if (PlayUIManager* hub = PlayUIManager::Instance())
            hub->OpenNotification(localChangedNotification.GetLocalizedString(), "", "", {});
        Close();
        break;
    }
    // A refused name leaves the popup open with a message, so the player can type another one.
    case kAlreadyExistNick:
        SetResult(localDuplicated.GetLocalizedString());
        break;
    case kInvalidNicknameLen:
        SetResult(localInvalid.GetLocalizedString());
        break;
    case kDuplicatedSession:
        // A duplicated session concerns the whole login rather than the name, so it is handed to
        // the database handler and the popup shows no message.
        if (AppDataManager* app = AppDataManager::Instance(); app != nullptr && app->DBHandler() != nullptr)
            app->DBHandler()->SetDuplicatedUser();
        break;
    default:
        // The unknown code is put into the message, so a player's report can name it.
        SetResult(engine::Format(localUnknownError.GetLocalizedString(), answer->code));
        engine::Log::Error("unknown");
        break;
    }
}
