#include "engine/ui/InputField.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

} // namespace

int InputField::CharacterCount(std::string_view text) {
    int count = 0;
    for (unsigned char c : text)
        if (!IsContinuation(c))
            ++count;
    return count;
}

std::string InputField::Truncate(std::string_view text, int limit) {
    if (limit <= 0)
        return std::string(text);
    int count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!IsContinuation(static_cast<unsigned char>(text[i]))) {
            if (count == limit)
                return std::string(text.substr(0, i));
            ++count;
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
    std::string cut = Truncate(text, _characterLimit);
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
    if (_characterLimit > 0 && CharacterCount(_text) >= _characterLimit)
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
