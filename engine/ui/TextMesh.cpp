/*
 * Builds the runs of world text lazily: setters that affect the runs only mark the cache dirty, so
 * several changes before a read cost one rebuild.
 */
#include "engine/ui/TextMesh.h"

#include "engine/sprite/SortingLayers.h"
#include "engine/ui/RichText.h"

#include <algorithm>

namespace engine {

void TextMesh::SetText(std::string text) {
    _text = std::move(text);
    _runsDirty = true;
}

void TextMesh::SetFontSize(int size) {
    // Zero stays allowed, as it selects the font's own size; negatives become 0.
    _fontSize = std::max(0, size);
    _runsDirty = true;
}

void TextMesh::SetFontStyle(FontStyle style) {
    _fontStyle = style;
    _runsDirty = true;
}

void TextMesh::SetColor(Color color) {
    _color = color;
    _runsDirty = true;
}

void TextMesh::SetRichText(bool rich) {
    _richText = rich;
    _runsDirty = true;
}

void TextMesh::SetSortingLayerName(std::string_view name) {
    // The name is resolved now and only its ID is kept.
    _sortingLayerID = SortingLayers::NameToID(name);
}

const std::vector<TextRun>& TextMesh::Runs() const {
    if (!_runsDirty)
        return _runs;
    _runsDirty = false;
    if (_richText) {
        _runs = RichText::Parse(_text, _color, _fontSize, _fontStyle);
    } else {
        _runs.clear();
        // Empty text yields no runs rather than one empty run.
        if (!_text.empty())
            _runs.push_back(TextRun{_text, _color, IsBold(_fontStyle), IsItalic(_fontStyle), _fontSize, {}});
    }
    return _runs;
}

} // namespace engine
