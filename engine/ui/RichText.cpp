/*
 * Turns marked-up text into a flat list of styled runs in one scan from left to right. Parse
 * gathers plain characters in a buffer, offers each candidate tag to ReadTag, and lets Builder,
 * which holds the stack of open styles, decide whether it fits; what is refused stays ordinary
 * text. Builder gives text the style in force when it is appended, so the buffer has to be flushed
 * before a tag takes effect. PlainText runs the same scan and keeps only the characters, and
 * Escape writes the entities that the scan decodes.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine {

namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};

// Maps a channel of 0 to 255 onto 0 to 1, so C(128) is about 0.502.
constexpr float C(int v) {
    return static_cast<float>(v) / 255.0f;
}

// Keys must be in lower case: ParseColor lowers the name it is given, not these.
const NamedColor kNamedColors[] = {
    {"red", {1, 0, 0, 1}},
    {"green", {0, C(128), 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"white", {1, 1, 1, 1}},
    {"black", {0, 0, 0, 1}},
    {"yellow", {1, C(235), C(4), 1}},
    {"cyan", {0, 1, 1, 1}},
    {"aqua", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"fuchsia", {1, 0, 1, 1}},
    {"grey", {C(128), C(128), C(128), 1}},
    {"gray", {C(128), C(128), C(128), 1}},
    {"orange", {1, C(165), 0, 1}},
    {"purple", {C(160), C(32), C(240), 1}},
    {"brown", {C(165), C(42), C(42), 1}},
    {"lightblue", {C(173), C(216), C(230), 1}},
    {"lime", {0, 1, 0, 1}},
    {"navy", {0, 0, C(128), 1}},
    {"darkblue", {0, 0, C(160), 1}},
    {"maroon", {C(128), 0, 0, 1}},
    {"olive", {C(128), C(128), 0, 1}},
    {"silver", {C(192), C(192), C(192), 1}},
    {"teal", {0, C(128), C(128), 1}},
    {"clear", {0, 0, 0, 0}},
};


std::string Lower(std::string_view s) {
    std::string out(s);
    // The unsigned char matters: std::tolower is undefined for the negative values that bytes
    // above 127 take where char is signed.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Removes one matching pair of quotes. The size check keeps a lone quote, which is both first and
// last, from passing as a pair.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

enum class TagKind { Color, Bold, Italic, Size, Sprite };

struct Tag {
    TagKind kind;
    bool closing = false;
    // Set in every opening colour tag that ReadTag returns, so Builder reads it unchecked.
    std::optional<Color> color;
    int size = 0;
    std::string spriteName;
};

// Reads the tag between '<' and '>' (both excluded); nothing for anything that is not a tag we know.
std::optional<Tag> ReadTag(std::string_view body, int currentSize) {
    if (body.empty())
        return std::nullopt;
    Tag tag{};
    if (body.front() == '/') {
        tag.closing = true;
        // The whole name has to match, so a trailing space makes the tag unknown. Sprites have no
        // closing form.
        const std::string name = Lower(body.substr(1));
        if (name == "color")
            tag.kind = TagKind::Color;
        else if (name == "b")
            tag.kind = TagKind::Bold;
        else if (name == "i")
            tag.kind = TagKind::Italic;
        else if (name == "size")
            tag.kind = TagKind::Size;
        else
            return std::nullopt;
        return tag;
    }
    // Keywords are matched in the lowered copy but values are cut from body, which keeps the case
    // of a sprite name. The offsets agree because Lower works byte by byte and keeps the length.
    const std::string lower = Lower(body);
    if (lower == "b") {
        tag.kind = TagKind::Bold;
        return tag;
    }
    if (lower == "i") {
        tag.kind = TagKind::Italic;
        return tag;
    }
    if (lower.rfind("color=", 0) == 0) {
        tag.kind = TagKind::Color;
        tag.color = RichText::ParseColor(Unquote(body.substr(6)));
        if (!tag.color)
            return std::nullopt;
        return tag;
    }
    if (lower.rfind("size=", 0) == 0) {
        std::string_view v = Unquote(body.substr(5));
        // A sign makes the size relative: with 20 in force, +5 gives 25 and -5 gives 15, while a
        // bare 5 is absolute. A result below 1, as from -30, becomes 1.
        int sign = 0;
        if (!v.empty() && (v.front() == '+' || v.front() == '-')) {
            sign = v.front() == '+' ? 1 : -1;
            v.remove_prefix(1);
        }
        int value = 0;
        auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
        // The number must fill the whole value, so 12px, an empty value and one too large for an
        // int are all refused.
        if (ec != std::errc() || ptr != v.data() + v.size() || v.empty())
            return std::nullopt;
        tag.kind = TagKind::Size;
        tag.size = sign == 0 ? value : currentSize + sign * value;
        if (tag.size < 1)
            tag.size = 1;
        return tag;
    }
    if (lower.rfind("sprite", 0) == 0) {
        std::string_view rest = body.substr(6);
        while (!rest.empty() && rest.front() == ' ')
            rest.remove_prefix(1);
        if (Lower(rest.substr(0, 5)) != "name=")
            return std::nullopt;
        const std::string_view name = Unquote(rest.substr(5));
        // A quote still here after Unquote was unbalanced, and a space would begin something
        // further; either refuses the tag.
        if (name.empty() || name.find_first_of("\"' ") != std::string_view::npos)
            return std::nullopt;
        tag.kind = TagKind::Sprite;
        tag.spriteName = std::string(name);
        return tag;
    }
    return std::nullopt;
}

struct Entity {
    std::string_view text;
    char value;
};
constexpr Entity kEntities[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}};

// The entity at `pos`, if one starts there.
const Entity* EntityAt(std::string_view text, size_t pos) {
    // compare clips at the end of the text, so an entity cut short there simply does not match.
    for (const Entity& e : kEntities)
        if (text.compare(pos, e.text.size(), e.text) == 0)
            return &e;
    return nullptr;
}

// A complete look rather than a single change, so popping one entry restores everything that was
// in force before it. The kind records which tag pushed the entry, for matching its closing tag.
struct Style {
    TagKind kind;
    Color color;
    bool bold;
    bool italic;
    int size;
};

class Builder {
public:
    Builder(Color color, int size, FontStyle style)
        : _base{TagKind::Color, color, IsBold(style), IsItalic(style), size} {}

    const Style& Current() const { return _stack.empty() ? _base : _stack.back(); }

    void Append(std::string_view chars) {
        if (chars.empty())
            return;
        const Style& s = Current();
        // Equal looks share a run, so a tag that changes nothing, or a flush before a refused tag,
        // does not split the text.
        if (!_runs.empty() && !_runs.back().IsSprite() && _runs.back().color == s.color &&
            _runs.back().bold == s.bold && _runs.back().italic == s.italic && _runs.back().size == s.size) {
            _runs.back().text.append(chars);
            return;
        }
        _runs.push_back(TextRun{std::string(chars), s.color, s.bold, s.italic, s.size, {}});
    }

    // False when the tag does not fit the open tags (a closing tag of nothing open).
    bool Apply(const Tag& tag) {
        if (tag.kind == TagKind::Sprite) {
            const Style& s = Current();
            _runs.push_back(TextRun{{}, s.color, s.bold, s.italic, s.size, tag.spriteName});
            return true;
        }
        if (tag.closing) {
            // With bold and then italic open, a closing bold finds its entry under the italic one
            // and is refused, leaving both open.
            for (auto it = _stack.rbegin(); it != _stack.rend(); ++it)
                if (it->kind == tag.kind) {
                    if (it != _stack.rbegin())
                        return false; // closes across another open tag: not well nested
                    _stack.pop_back();
                    return true;
                }
            return false;
        }
        Style s = Current();
        s.kind = tag.kind;
        if (tag.kind == TagKind::Color)
            s.color = *tag.color;
        else if (tag.kind == TagKind::Bold)
            s.bold = true;
        else if (tag.kind == TagKind::Italic)
            s.italic = true;
        else if (tag.kind == TagKind::Size)
            s.size = tag.size;
        _stack.push_back(s);
        return true;
    }

    std::vector<TextRun> Take() { return std::move(_runs); }

private:
    Style _base;
    std::vector<Style> _stack;
    std::vector<TextRun> _runs;
};

} // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
    if (value.empty())
        return std::nullopt;
    if (value.front() == '#')
        return Color::FromHtmlHex(value);
    const std::string lower = Lower(value);
    for (const NamedColor& n : kNamedColors)
        if (n.name == lower)
            return n.color;
    return std::nullopt;
}

std::vector<TextRun> RichText::Parse(std::string_view text, Color baseColor, int baseSize, FontStyle baseStyle) {
    Builder builder(baseColor, baseSize, baseStyle);
    // Relative sizes count from the size in force where the tag stands, so the scan asks the builder.
    size_t i = 0;
    std::string pending;
    auto flush = [&] {
        builder.Append(pending);
        pending.clear();
    };
    while (i < text.size()) {
        const char c = text[i];
        // The decoded character goes straight to the buffer and past the tag test below, so a
        // decoded bracket cannot start a tag.
        if (c == '&') {
            if (const Entity* e = EntityAt(text, i)) {
                pending.push_back(e->value);
                i += e->text.size();
                continue;
            }
        }
        if (c == '<') {
            // An opening bracket that meets another one before any closing bracket is plain text,
            // which lets the scan reach a real tag further on.
            const size_t close = text.find('>', i + 1);
            const size_t nextOpen = text.find('<', i + 1);
            if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close)) {
                if (auto tag = ReadTag(text.substr(i + 1, close - i - 1), builder.Current().size)) {
                    // Flushed first so that the text before the tag keeps the old style. If Apply
                    // refuses, only the bracket is taken as text and the scan goes on just after
                    // it.
                    flush();
                    if (builder.Apply(*tag)) {
                        i = close + 1;
                        continue;
                    }
                }
            }
        }
        pending.push_back(c);
        ++i;
    }
    flush();
    return builder.Take();
}

std::string RichText::PlainText(std::string_view text) {
    std::string out;
    for (const TextRun& run : Parse(text, Color::White(), 1, FontStyle::Normal))
        out += run.text;
    return out;
}

std::string RichText::Escape(std::string_view outside) {
    std::string out;
    out.reserve(outside.size());
    // Ampersands are escaped too, or an entity already present in the outside text would be
    // decoded by Parse instead of shown.
    for (char c : outside) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else
            out.push_back(c);
    }
    return out;
}

} // namespace engine
