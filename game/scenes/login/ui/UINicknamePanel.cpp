#include "game/scenes/login/ui/UINicknamePanel.h"

#include "game/data/AppDataManager.h"
#include "game/scenes/login/LoginSceneMain.h"
#include "game/tables/TableContainer.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"

#include <cstdint>
#include <exception>
#include <locale>
#include <optional>
#include <vector>

namespace {

// Strict UTF-8 to code points: no overlong forms, no surrogates, nothing above U+10FFFF.
std::optional<std::vector<std::uint32_t>> CodePoints(std::string_view text) {
    std::vector<std::uint32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t point = 0;
        std::uint32_t least = 0;
        if (lead < 0x80) {
            length = 1;
            point = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            point = lead & 0x1F;
            least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            point = lead & 0x0F;
            least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            point = lead & 0x07;
            least = 0x10000;
        } else {
            return std::nullopt;
        }
        if (i + length > text.size())
            return std::nullopt;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            point = (point << 6) | (next & 0x3F);
        }
        if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return std::nullopt;
        points.push_back(point);
        i += length;
    }
    return points;
}

// The classification the server uses: glibc's C.UTF-8 locale, whatever locale the game runs in.
const std::ctype<wchar_t>* UnicodeClassifier() {
    static const std::ctype<wchar_t>* classifier = []() -> const std::ctype<wchar_t>* {
        try {
            static const std::locale unicode("C.UTF-8");
            return &std::use_facet<std::ctype<wchar_t>>(unicode);
        } catch (const std::exception&) {
            return nullptr;
        }
    }();
    return classifier;
}

} // namespace

int UINicknamePanel::Utf16Length(std::string_view text) {
    const auto points = CodePoints(text);
    if (!points)
        return -1;
    int length = 0;
    for (std::uint32_t point : *points)
        length += point >= 0x10000 ? 2 : 1;
    return length;
}

bool UINicknamePanel::IsLettersAndDigits(std::string_view text) {
    const auto points = CodePoints(text);
    if (!points)
        return false;
    const std::ctype<wchar_t>* classifier = UnicodeClassifier();
    for (std::uint32_t point : *points) {
        // Each UTF-16 unit is judged, and half of a surrogate pair is no letter.
        if (point >= 0x10000)
            return false;
        if (point < 0x80) {
            const bool asciiAlnum =
                (point >= '0' && point <= '9') || (point >= 'a' && point <= 'z') || (point >= 'A' && point <= 'Z');
            if (!asciiAlnum)
                return false;
            continue;
        }
        if (classifier == nullptr || !classifier->is(std::ctype_base::alnum, static_cast<wchar_t>(point)))
            return false;
    }
    return true;
}

bool UINicknamePanel::IsValidNickname(std::string_view text, int minLimit, int maxLimit) {
    const int length = Utf16Length(text);
    return length >= minLimit && length <= maxLimit && IsLettersAndDigits(text);
}

void UINicknamePanel::Awake() {
    UIPanel::Awake();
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
    if (!IsNicknameValid(text))
        return;
    AppDataManager* data = AppDataManager::Instance();
    if (data != nullptr && data->Tables() != nullptr && data->Tables()->BannedWord().Contains(text)) {
        SetResult(localInvalid.GetLocalizedString());
        return;
    }
    LoginSceneMain* main = LoginSceneMain::Instance();
    if (main == nullptr)
        return;
    engine::Handle<UINicknamePanel> self(this);
    main->TryMakeNickName(text, [self](bool success) {
        UINicknamePanel* panel = self.Get();
        if (panel != nullptr && !success)
            panel->SetResult(panel->localDuplicated.GetLocalizedString());
    });
}
