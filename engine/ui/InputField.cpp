#include "engine/ui/InputField.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// What the character led by `c` counts in `unit`: a four-byte UTF-8 sequence lies outside the basic plane and takes
// a surrogate pair in UTF-16.
int Width(unsigned char c, InputField::LimitUnit unit) {
    return unit == InputField::LimitUnit::Utf16Units && c >= 0xF0 ? 2 : 1;
}

} // namespace

int InputField::CharacterCount(std::string_view text) {
    return CountIn(text, LimitUnit::CodePoints);
}

std::string InputField::Truncate(std::string_view text, int limit) {
    return Truncate(text, limit, LimitUnit::CodePoints);
}

int InputField::CountIn(std::string_view text, LimitUnit unit) {
    int count = 0;
    for (unsigned char c : text)
        if (!IsContinuation(c))
            count += Width(c, unit);
    return count;
}

std::string InputField::Truncate(std::string_view text, int limit, LimitUnit unit) {
    if (limit <= 0)
        return std::string(text);
    int count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!IsContinuation(c)) {
            count += Width(c, unit);
            if (count > limit)
                return std::string(text.substr(0, i));
        }
    }
    return std::string(text);
}

void InputField::SetText(std::string_view text) {
    Set(text, true);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    Set(text, false);
}

void InputField::Set(std::string_view text, bool notify) {
    std::string cut = Truncate(text, _characterLimit, _limitUnit);
    if (cut == _text)
        return;
    _text = std::move(cut);
    UpdateLabel();
    if (notify)
        onValueChanged.Invoke(_text);
}

void InputField::SetCharacterLimit(int limit) {
    _characterLimit = limit < 0 ? 0 : limit;
    Set(_text, true);
}

void InputField::SetLimitUnit(LimitUnit unit) {
    _limitUnit = unit;
    Set(_text, true);
}

void InputField::SetTextComponent(Text* text) {
    _textComponent = text;
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    _placeholder = placeholder;
    UpdateLabel();
}

void InputField::UpdateLabel() {
    if (Text* label = _textComponent.Get()) {
        // Typed text is the player's own: it is shown as typed, never read as markup.
        label->SetSupportRichText(false);
        label->SetText(_text + _composition);
    }
    if (Graphic* placeholder = _placeholder.Get())
        placeholder->SetEnabled(_text.empty() && _composition.empty());
}

void InputField::ActivateInputField() {
    if (_focused || !isActiveAndEnabled() || !IsInteractable())
        return;
    _focused = true;
    EventSystem::SetFocusedInputField(this);
}

void InputField::DeactivateInputField() {
    if (!_focused)
        return;
    _focused = false;
    if (!_composition.empty()) {
        _composition.clear();
        UpdateLabel();
    }
    if (EventSystem::FocusedInputField() == this)
        EventSystem::SetFocusedInputField(nullptr);
    onEndEdit.Invoke(_text);
}

void InputField::InsertText(std::string_view typed) {
    if (!_focused || _readOnly)
        return;
    if (!_composition.empty()) {
        _composition.clear();
        UpdateLabel();
    }
    const size_t lineBreak = typed.find_first_of("\r\n");
    if (lineBreak != std::string_view::npos) {
        InsertText(typed.substr(0, lineBreak));
        Submit();
        return;
    }
    if (typed.empty())
        return;
    if (_characterLimit > 0 && CountIn(_text, _limitUnit) >= _characterLimit)
        return;
    Set(_text + std::string(typed), true);
}

void InputField::Backspace() {
    if (!_focused || _readOnly || _text.empty())
        return;
    size_t end = _text.size() - 1;
    while (end > 0 && IsContinuation(static_cast<unsigned char>(_text[end])))
        --end;
    Set(std::string_view(_text).substr(0, end), true);
}

void InputField::SetComposition(std::string_view composing) {
    if (!_focused || _readOnly || composing == _composition)
        return;
    _composition = std::string(composing);
    UpdateLabel();
}

void InputField::Submit() {
    DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

} // namespace engine
