/*
 * Names the four text styles and tests a style for bold and italic; BoldAndItalic passes both
 * tests.
 */
#pragma once

namespace engine {

enum class FontStyle {
    Normal,
    Bold,
    Italic,
    BoldAndItalic,
};

constexpr bool IsBold(FontStyle style) {
    return style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
}
constexpr bool IsItalic(FontStyle style) {
    return style == FontStyle::Italic || style == FontStyle::BoldAndItalic;
}

} // namespace engine
