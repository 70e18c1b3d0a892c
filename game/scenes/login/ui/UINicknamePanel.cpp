/*
 * Checks a typed nickname locally before asking the server to create it. When editing ends, the
 * field's text is judged, which switches the button and sets or clears the refusal text. A click
 * judges the text again, looks for banned words and hands the name to LoginSceneMain, whose answer
 * comes back through a callback. The panel keeps no copy of the name: IsNicknameValid reads the
 * input field each time.
 */
#include "game/scenes/login/ui/UINicknamePanel.h"

#include "game/data/AppDataManager.h"
#include "game/scenes/login/LoginSceneMain.h"
#include "game/tables/TableContainer.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/text/UnicodeText.h"

int UINicknamePanel::Utf16Length(std::string_view text) {
    return engine::UnicodeText::Utf16Length(text);
}

bool UINicknamePanel::IsLettersAndDigits(std::string_view text) {
    return engine::UnicodeText::IsLettersAndDigits(text);
}

bool UINicknamePanel::IsValidNickname(std::string_view text, int minLimit, int maxLimit) {
    const int length = Utf16Length(text);
    // Text that is no UTF-8 has length -1 and so falls below any minimum from 0 up. With limits 2
    // and 8, one emoji outside the basic plane measures 2 and passes the length test, but the
    // letter test refuses it.
    return length >= minLimit && length <= maxLimit && IsLettersAndDigits(text);
}

void UINicknamePanel::Awake() {
    UIPanel::Awake();
    // The callbacks hold a handle instead of this and look the panel up when they fire, so a late
    // one finds null and does nothing.
    engine::Handle<UINicknamePanel> self(this);
    if (engine::InputField* input = inputNickname.Get()) {
        input->onEndEdit.Subscribe([self](std::string name) {
            if (UINicknamePanel* panel = self.Get())
                panel->OnEndEditName(name);
        });
        input->SetCharacterLimit(maxLimit);
    }
    if (engine::Button* button = btn.Get())
        button->onClick.Subscribe([self] {
            if (UINicknamePanel* panel = self.Get())
                panel->OnClick();
        });
}

void UINicknamePanel::Open(CloseCallback cbClose) {
    UIPanel::Open(std::move(cbClose));
    if (engine::InputField* input = inputNickname.Get())
        input->SetText("");
    // Empty text is shorter than the default minimum of 2; OnEndEditName enables the button once a
    // name passes.
    if (engine::Button* button = btn.Get())
        button->SetInteractable(false);
    SetResult("");
}

std::string UINicknamePanel::CurrentText() const {
    engine::InputField* input = inputNickname.Get();
    return input != nullptr ? input->text() : std::string();
}

void UINicknamePanel::SetResult(const std::string& text) {
    if (engine::Text* result = txtResult.Get())
        result->SetText(text);
}

bool UINicknamePanel::IsNicknameValid(const std::string& nickname) const {
    const std::string text = CurrentText();
    const int length = Utf16Length(text);
    const bool valid = length >= minLimit && length <= maxLimit && IsLetterOrDigitInString(text);
    engine::Log::Info(engine::Format(valid ? "{0}::{1}: return true. name({2}))" : "{0}::{1}: return false. name({2}))",
                                     ClassName, "IsNicknameValid", nickname));
    return valid;
}

bool UINicknamePanel::IsLetterOrDigitInString(const std::string& text) const {
    engine::Log::Info(engine::Format("Byte : {0}", static_cast<int>(text.size())));
    return IsLettersAndDigits(text);
}

void UINicknamePanel::OnEndEditName(const std::string& name) {
    const bool valid = IsNicknameValid(name);
    engine::Log::Info(engine::Format("{0}::{1}: name({2}), isValid({3}, size({4}))", ClassName, "OnEndEditName", name,
                                     valid, Utf16Length(CurrentText())));
    if (engine::Button* button = btn.Get())
        button->SetInteractable(valid);
    SetResult(valid ? std::string() : localInvalid.GetLocalizedString());
}

void UINicknamePanel::OnClick() {
    const std::string text = CurrentText();
    // The text can have changed since editing last ended, so the button's state is not relied on.
    if (!IsNicknameValid(text))
        return;
    AppDataManager* data = AppDataManager::Instance();
    // Without the data manager or its tables the word check is skipped and the name goes on to the
    // server.
    if (data != nullptr && data->Tables() != nullptr && data->Tables()->BannedWord().Contains(text)) {
        SetResult(localInvalid.GetLocalizedString());
        return;
    }
    LoginSceneMain* main = LoginSceneMain::Instance();
    if (main == nullptr)
        return;
    engine::Handle<UINicknamePanel> self(this);
    // The answer says only success or failure, so any refusal shows the duplicated text.
    main->TryMakeNickName(text, [self](bool success) {
        UINicknamePanel* panel = self.Get();
        if (panel != nullptr && !success)
            panel->SetResult(panel->localDuplicated.GetLocalizedString());
    });
}
