/*
 * Caches the runs of a label: setters whose values are baked into the runs mark them dirty, and
 * Runs rebuilds them on the next read.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RichText.h"

#include <algorithm>

namespace engine {

Text::Text() {
    SetRaycastTarget(false);
}

void Text::SetText(std::string text) {
    if (text == _text)
        return;
    _text = std::move(text);
    _runsDirty = true;
}

void Text::SetFontSize(int size) {
    _fontSize = std::max(1, size);
    _runsDirty = true;
}

void Text::SetFontStyle(FontStyle style) {
    _fontStyle = style;
    _runsDirty = true;
}

void Text::SetSupportRichText(bool support) {
    _supportRichText = support;
    _runsDirty = true;
}

void Text::SetColor(Color color) {
    Graphic::SetColor(color);
    // Runs carry their own colour, so a new label colour must invalidate them too.
    _runsDirty = true;
}

// The returned reference is the cache itself, so a later rebuild changes its contents.
const std::vector<TextRun>& Text::Runs() const {
    if (!_runsDirty)
        return _runs;
    _runsDirty = false;
    if (_supportRichText) {
        _runs = RichText::Parse(_text, color(), _fontSize, _fontStyle);
    } else {
        _runs.clear();
        if (!_text.empty())
            _runs.push_back(TextRun{_text, color(), IsBold(_fontStyle), IsItalic(_fontStyle), _fontSize, {}});
    }
    return _runs;
}

std::string Text::PlainText() const {
    std::string out;
    for (const TextRun& run : Runs())
        out += run.text;
    return out;
}

} // namespace engine
