#pragma once

#include "engine/ui/FontStyle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextRun.h"

#include <string>
#include <vector>

namespace engine {

// A label of the interface. With `supportRichText` (the default) its text is markup (RichText) parsed into runs;
// without it the text is shown exactly. Labels are no raycast targets unless set so.
class Text : public Graphic {
public:
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };

    Text();

    const std::string& text() const { return _text; }
    void SetText(std::string text);
    // The font face's key; empty: the default face of the current language.
    const std::string& font() const { return _font; }
    void SetFont(std::string font) { _font = std::move(font); }
    int fontSize() const { return _fontSize; }
    void SetFontSize(int size);
    FontStyle fontStyle() const { return _fontStyle; }
    void SetFontStyle(FontStyle style);
    TextAnchor alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment) { _alignment = alignment; }
    HorizontalOverflow horizontalOverflow() const { return _horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalOverflow overflow) { _horizontalOverflow = overflow; }
    VerticalOverflow verticalOverflow() const { return _verticalOverflow; }
    void SetVerticalOverflow(VerticalOverflow overflow) { _verticalOverflow = overflow; }
    float lineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing) { _lineSpacing = spacing; }
    bool supportRichText() const { return _supportRichText; }
    void SetSupportRichText(bool support);
    // Best fit: the window shrinks the size (down to the minimum) until the text fits the rectangle.
    bool resizeTextForBestFit() const { return _bestFit; }
    void SetResizeTextForBestFit(bool bestFit) { _bestFit = bestFit; }
    int resizeTextMinSize() const { return _bestFitMin; }
    void SetResizeTextMinSize(int size) { _bestFitMin = size; }
    int resizeTextMaxSize() const { return _bestFitMax; }
    void SetResizeTextMaxSize(int size) { _bestFitMax = size; }

    void SetColor(Color color) override;

    // The runs to draw, over the label's colour, size and style (one run of the whole text without rich text).
    const std::vector<TextRun>& Runs() const;
    // The characters shown, without markup.
    std::string PlainText() const;

private:
    std::string _text;
    std::string _font;
    int _fontSize = 40;
    FontStyle _fontStyle = FontStyle::Normal;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    HorizontalOverflow _horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow _verticalOverflow = VerticalOverflow::Truncate;
    float _lineSpacing = 1.0f;
    bool _supportRichText = true;
    bool _bestFit = false;
    int _bestFitMin = 10;
    int _bestFitMax = 40;
    mutable std::vector<TextRun> _runs;
    mutable bool _runsDirty = true;
};

} // namespace engine
