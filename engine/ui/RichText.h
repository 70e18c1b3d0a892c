#pragma once

#include "engine/sprite/Color.h"
#include "engine/ui/FontStyle.h"
#include "engine/ui/TextRun.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The rich-text markup of labels: <color=red> or <color=#RRGGBB> / <color=#RRGGBBAA> ... </color>, <b>...</b>,
// <i>...</i>, <size=40>...</size> and the inline <sprite name=key> (or name="key"). Tags nest; a closing tag must
// match the innermost open tag of its kind, and any tag that is malformed, unknown or unmatched is shown as it is
// written. The entities &lt; &gt; and &amp; stand for <, > and &, which is how outside text is made inert.
class RichText {
public:
    // The runs of `text` over the label's own colour, size and style. Adjacent characters with one look form one
    // run; an empty text gives no runs.
    static std::vector<TextRun> Parse(std::string_view text, Color baseColor, int baseSize, FontStyle baseStyle);
    // The characters shown, with every tag removed and the entities decoded (inline sprites count for nothing).
    static std::string PlainText(std::string_view text);
    // Text from outside the game (another player's nickname, a server message) made safe to put into rich text: it
    // shows exactly as given and can open, close or fake no tag.
    static std::string Escape(std::string_view outside);
    // A colour by name (red, green, blue, white, black, yellow, cyan, magenta, grey/gray, orange, purple, brown,
    // lightblue, lime, navy, maroon, olive, silver, teal, aqua, fuchsia, darkblue, clear) or by #RGB, #RGBA,
    // #RRGGBB or #RRGGBBAA.
    static std::optional<Color> ParseColor(std::string_view value);
};

} // namespace engine
