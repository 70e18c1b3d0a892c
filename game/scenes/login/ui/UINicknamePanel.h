#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/UI/UIPanel.h"

#include <string>
#include <string_view>

// The first nickname of a new player. The confirm button is enabled only while the typed name is valid: its length
// in UTF-16 units within the limits, and only letters and digits (of any script: Hangul, Kana and Han pass; spaces,
// punctuation, symbols and anything outside the basic plane do not). A name holding a banned word, or one the server
// refuses, shows a refusal text; the panel stays open until the sign-up goes through.
//
// The letter test is the server's own: ASCII letters and digits, and beyond ASCII the C.UTF-8 locale's alnum class,
// so the game never sends a name its server refuses, nor refuses one its server takes.
class UINicknamePanel : public Vantor::UI::UIPanel {
public:
    static constexpr std::string_view ClassName = "UINicknamePanel";

    // Authored.
    engine::Handle<engine::InputField> inputNickname;
    engine::Handle<engine::Button> btn;
    engine::Handle<engine::Text> txtResult;
    int minLimit = 2;
    int maxLimit = 8;
    Vantor::Localization::LocalizationData localInvalid{Vantor::Localization::LocalizationTable::UI,
                                                        "Login/Nickname/Invalid"};
    Vantor::Localization::LocalizationData localDuplicated{Vantor::Localization::LocalizationTable::UI,
                                                           "Login/Nickname/Duplicated"};

    // Binds the input's end of editing and the button, and limits the input to maxLimit characters.
    void Awake() override;

    // Opens with the input emptied, the button disabled and no result text.
    void Open(CloseCallback cbClose) override;

    // Judges the input's current text; `nickname` is only logged.
    bool IsNicknameValid(const std::string& nickname) const;
    bool IsLetterOrDigitInString(const std::string& text) const;
    void OnEndEditName(const std::string& name);
    void OnClick();

    // The rules themselves, without a panel.
    // The length in UTF-16 units (a character outside the basic plane counts 2), or -1 for text that is no UTF-8.
    static int Utf16Length(std::string_view text);
    // Every character a letter or a decimal digit; false for text that is no UTF-8.
    static bool IsLettersAndDigits(std::string_view text);
    static bool IsValidNickname(std::string_view text, int minLimit, int maxLimit);

private:
    std::string CurrentText() const;
    void SetResult(const std::string& text);
};
