#pragma once

#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <string>
#include <string_view>

namespace engine {

// A line of text the player types. A click focuses it (the event system then hands it the typed text); a press
// elsewhere, a submit or DeactivateInputField ends the edit and raises `onEndEdit`. `characterLimit` counts
// characters (code points, so a Korean syllable is one) or, in the UTF-16 mode, UTF-16 units (a character outside
// the basic plane counts two), 0 meaning none; text beyond it is cut, never inside a character. The label shows the
// text literally, whatever markup it contains; the placeholder shows only while the text is empty.
class InputField : public Selectable, public IPointerClickHandler {
public:
    // What `characterLimit` counts.
    enum class LimitUnit { CodePoints, Utf16Units };

    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    const std::string& text() const { return _text; }
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    int characterLimit() const { return _characterLimit; }
    // Cuts the current text to the new limit (raising the change when it does).
    void SetCharacterLimit(int limit);
    LimitUnit limitUnit() const { return _limitUnit; }
    // Cuts the current text to the limit in the new unit (raising the change when it does).
    void SetLimitUnit(LimitUnit unit);
    bool readOnly() const { return _readOnly; }
    void SetReadOnly(bool readOnly) { _readOnly = readOnly; }
    Text* textComponent() const { return _textComponent.Get(); }
    void SetTextComponent(Text* text);
    Graphic* placeholder() const { return _placeholder.Get(); }
    void SetPlaceholder(Graphic* placeholder);

    bool isFocused() const { return _focused; }
    void ActivateInputField();
    void DeactivateInputField();
    // Typed text (UTF-8) at the end, while focused and not read-only; a line break submits instead.
    void InsertText(std::string_view typed);
    // Removes the last character while focused.
    void Backspace();
    // What an input method is still composing (a Korean syllable, Chinese before its choice): shown after the text
    // but not part of it, replaced by every editing step, dropped when the composed text arrives or the edit ends.
    const std::string& composition() const { return _composition; }
    void SetComposition(std::string_view composing);
    // Ends the edit (the Enter key).
    void Submit();

    // The number of characters of a UTF-8 text, and the text cut to `limit` characters.
    static int CharacterCount(std::string_view text);
    static std::string Truncate(std::string_view text, int limit);
    // The same in `unit`.
    static int CountIn(std::string_view text, LimitUnit unit);
    static std::string Truncate(std::string_view text, int limit, LimitUnit unit);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnDisable() override;

private:
    void Set(std::string_view text, bool notify);
    void UpdateLabel();

    std::string _text;
    std::string _composition;
    int _characterLimit = 0;
    LimitUnit _limitUnit = LimitUnit::CodePoints;
    bool _readOnly = false;
    bool _focused = false;
    Handle<Text> _textComponent;
    Handle<Graphic> _placeholder;
};

} // namespace engine
