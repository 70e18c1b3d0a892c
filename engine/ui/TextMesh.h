#pragma once

#include "engine/core/Component.h"
#include "engine/sprite/Color.h"
#include "engine/ui/FontStyle.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextRun.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Text standing in the world at its object's transform, outside any canvas (the floating texts over the play
// field). `anchor` says which point of the text block sits at the transform; `alignment` how its lines line up.
// The window draws one font pixel as characterSize / 10 world units (the font's own size when fontSize is 0).
// Drawn with the world sprites by sorting layer and order.
class TextMesh : public Component {
public:
    enum class TextAlignment { Left, Center, Right };

    const std::string& text() const { return _text; }
    void SetText(std::string text);
    const std::string& font() const { return _font; }
    void SetFont(std::string font) { _font = std::move(font); }
    int fontSize() const { return _fontSize; }
    void SetFontSize(int size);
    FontStyle fontStyle() const { return _fontStyle; }
    void SetFontStyle(FontStyle style);
    float characterSize() const { return _characterSize; }
    void SetCharacterSize(float size) { _characterSize = size; }
    float lineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing) { _lineSpacing = spacing; }
    TextAnchor anchor() const { return _anchor; }
    void SetAnchor(TextAnchor anchor) { _anchor = anchor; }
    TextAlignment alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment) { _alignment = alignment; }
    Color color() const { return _color; }
    void SetColor(Color color);
    bool richText() const { return _richText; }
    void SetRichText(bool rich);
    int sortingLayerID() const { return _sortingLayerID; }
    void SetSortingLayerID(int id) { _sortingLayerID = id; }
    void SetSortingLayerName(std::string_view name);
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    const std::vector<TextRun>& Runs() const;

private:
    std::string _text;
    std::string _font;
    int _fontSize = 0; // 0: the font's own size
    FontStyle _fontStyle = FontStyle::Normal;
    float _characterSize = 1.0f;
    float _lineSpacing = 1.0f;
    TextAnchor _anchor = TextAnchor::UpperLeft;
    TextAlignment _alignment = TextAlignment::Left;
    Color _color = Color::White();
    bool _richText = true;
    int _sortingLayerID = 0;
    int _sortingOrder = 0;
    mutable std::vector<TextRun> _runs;
    mutable bool _runsDirty = true;
};

} // namespace engine
