#pragma once

#include "engine/core/Handle.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/Network/Answers/ChangeNickAns.h"
#include "vantor/UI/UIPanel.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The nickname change: the new name passes the same check as the first one (UTF-16 length within the limits,
// letters and digits as the server judges them, no banned word), costs one nickname-change ticket and is stored only
// once the server took it. Without a ticket the player is offered the store.
class UIEditUserNicknamePopup : public Vantor::UI::UIPanel {
public:
    static constexpr std::string_view ClassName = "UIEditUserNicknamePopup";

    // Authored.
    engine::Handle<engine::InputField> inputNickname;
    engine::Handle<engine::Button> btn;
    engine::Handle<engine::Text> ChangeItemAmount;
    engine::Handle<engine::Text> ResultText;
    int minLimit = 2;
    int maxLimit = 8;
    Vantor::Localization::LocalizationData localChangedNotification{Vantor::Localization::LocalizationTable::UI,
                                                                    "Profile/Nickname/Changed"};
    Vantor::Localization::LocalizationData localInvalid{Vantor::Localization::LocalizationTable::UI,
                                                        "Profile/Nickname/Invalid"};
    Vantor::Localization::LocalizationData localDuplicated{Vantor::Localization::LocalizationTable::UI,
                                                           "Profile/Nickname/Duplicated"};
    // {0} the ticket's name, {1} the tickets spent, {2} the new nickname.
    Vantor::Localization::LocalizationData localChangePopup{Vantor::Localization::LocalizationTable::UI,
                                                            "Profile/Nickname/Ask"};
    // {0} the ticket's name.
    Vantor::Localization::LocalizationData localNotEnoughItem{Vantor::Localization::LocalizationTable::UI,
                                                              "Profile/Nickname/NoTicket"};
    // {0} the server's code, for a refusal the game does not know.
    Vantor::Localization::LocalizationData localUnknownError{Vantor::Localization::LocalizationTable::UI,
                                                             "Profile/Nickname/UnknownError"};

    void Awake() override;
    void OnDestroy() override;
    void Open(CloseCallback cbClose) override;

    // Judges the field's current text; `nickname` is only logged.
    bool IsNicknameValid(const std::string& nickname) const;
    bool IsLetterOrDigitInString(const std::string& strText) const;
    void OnEndEditName(const std::string& name);
    void OnClickSubmitBtn();
    // Asks the server for the field's text under the waiting indicator; `cbAns` hears the answer (none when the
    // exchange yields no record) after the indicator is hidden.
    void TryChangeNickname(std::function<void(const std::optional<Vantor::Network::ChangeNickAns>&)> cbAns);

private:
    std::string CurrentText() const;
    void SetResult(const std::string& text);
    void ShowTicket();
    void OnChangeAnswer(const std::optional<Vantor::Network::ChangeNickAns>& answer);
    engine::Routine ChangeRoutine(std::string nickname,
                                  std::function<void(const std::optional<Vantor::Network::ChangeNickAns>&)> cbAns);

    // The ticket row found at submission, spent once the server took the name.
    int _ticketId = 0;
    engine::EventToken _endEditToken = 0;
    engine::EventToken _submitToken = 0;
};
