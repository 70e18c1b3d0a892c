/*
 * Lays styled runs out in lines, paints them onto a surface and draws that as one texture. Measure
 * and Draw first look in their caches under a key built from the block, the width limit and the
 * font face; only a miss runs Layout, which takes its fonts from FontFor. Open must succeed before
 * anything is measured or drawn. EndFrame belongs after a frame's last Measure and Draw, as it
 * clears out the entries they did not mark as used. Fonts and inline pictures stay until Close.
 */
#include "engine/sdl/TextRenderer.h"

#include "engine/assets/Assets.h"
#include "engine/core/Paths.h"
#include "engine/events/ProcessReset.h"
#include "engine/localization/Localization.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/sdl/PlaceholderStyle.h"
#include "engine/sdl/UnusedEntries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <system_error>
#include <vector>

namespace engine {
namespace {

// One set for the whole process, shared by all renderers, so a character is reported once however
// many of them meet it. The hook, registered on the first call, empties the set at a process
// reset.
std::set<char32_t>& MissingReported() {
    static std::set<char32_t> reported;
    static const int resetId = ProcessReset::Register([] { reported.clear(); });
    (void)resetId;
    return reported;
}

// Decodes one UTF-8 character at `i` and moves past it; malformed bytes read as U+FFFD one byte at a time.
char32_t NextCodepoint(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    int length = 0;
    char32_t cp = 0;
    if (c < 0x80) {
        ++i;
        return c;
    }
    // The lead byte gives the number of bytes and the top bits of the character.
    if ((c & 0xE0) == 0xC0) {
        length = 2;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        length = 3;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        length = 4;
        cp = c & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // A character cut off by the end of the text: only its lead byte is passed over.
    if (i + static_cast<size_t>(length) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    // Each following byte adds six bits. For EA B0 80 the lead leaves 0x0A, then comes 0x2B0, then
    // 0xAC00, the first Hangul syllable.
    for (int k = 1; k < length; ++k) {
        const unsigned char next = byte(i + static_cast<size_t>(k));
        // Only the lead byte is skipped, so the byte that broke the sequence is read afresh: C3 41
        // gives U+FFFD and then "A".
        if ((next & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    i += static_cast<size_t>(length);
    return cp;
}

// Characters between which a line may break without a space: the scripts written without spaces between words.
bool BreaksAnywhere(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x11FF) || // Hangul jamo
           (cp >= 0x2E80 && cp <= 0x9FFF) || // CJK radicals, punctuation, kana, ideographs
           (cp >= 0xAC00 && cp <= 0xD7AF) || // Hangul syllables
           (cp >= 0xF900 && cp <= 0xFAFF) || // compatibility ideographs
           (cp >= 0xFF00 && cp <= 0xFFEF) || // full-width forms
           (cp >= 0x20000 && cp <= 0x3FFFF); // supplementary ideographs
}

// Control characters, spaces and zero-width marks show nothing, so a font without them is not
// worth a warning.
bool NeedsNoGlyph(char32_t cp) {
    return cp < 0x20 || cp == 0x20 || cp == 0xA0 || cp == 0x200B || cp == 0xFEFF;
}

// The bounds keep tiny or huge scales usable: 2.4 rounds to 2 and becomes 4. Whole sizes also
// limit how many fonts FontFor has to keep open.
int PixelSize(float size) {
    return std::clamp(static_cast<int>(std::lround(size)), 4, 512);
}

// Holds what shapes the lines or their pixels, including the face, so a change of language makes
// new entries. Position, box height, opacity and angle are left out because Draw applies them to
// the finished texture. A new block or run property that changes the picture must be added here,
// or stale text would be shown.
std::string CacheKey(const TextBlock& block, int maxWidth, int face) {
    std::string key;
    key.reserve(64);
    char head[96];
    std::snprintf(head, sizeof head, "%d|%d|%.2f|%.4f|%d|%d|%d|%.2f|", face, maxWidth, block.fontSize, block.pixelScale,
                  static_cast<int>(block.horizontal), static_cast<int>(block.vertical), block.wrap ? 1 : 0,
                  block.lineSpacing);
    key += head;
    for (const TextRun& run : block.runs) {
        char style[112];
        std::snprintf(style, sizeof style, "%.3f,%.3f,%.3f,%.3f,%d,%d,%d:", run.color.r, run.color.g, run.color.b,
                      run.color.a, run.bold ? 1 : 0, run.italic ? 1 : 0, run.size);
        key += style;
        // The lengths keep neighbouring strings apart: text "ab" with sprite "c" gives 2:ab1:c,
        // while "a" with "bc" gives 1:a2:bc.
        key += std::to_string(run.text.size());
        key += ':';
        key += run.text;
        key += std::to_string(run.spriteName.size());
        key += ':';
        key += run.spriteName;
    }
    return key;
}

// Clamping comes first so that a value above 1 does not wrap round to a dark one; 0.5 gives 128.
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

} // namespace

// The smallest piece of a line, which is never split. It carries its own font and colour because
// one line can mix runs; the font belongs to the renderer's font cache.
struct TextRenderer::Token {
    std::string text;
    TTF_Font* font = nullptr;
    Color color;
    int width = 0;
    bool newline = false;
    // An inline sprite: `text` holds its key.
    bool sprite = false;
    // Trailing spaces count while measuring the next token on the line but not at a line's end.
    int trailingSpaceWidth = 0;
};

// The ascent is the largest among the tokens, so that all of them can stand on one baseline. After
// Layout the width leaves out spaces at the line's end and the height includes the line spacing.
struct TextRenderer::Line {
    std::vector<Token> tokens;
    int width = 0;
    int ascent = 0;
    int height = 0;
};

// "zh-Hant" and "zh-TW" give the traditional face and "zh-CN" the simplified one. Every locale
// that is neither Chinese nor Japanese, the empty one included, gets the Korean face.
int TextRenderer::FaceIndexForLocale(std::string_view locale) {
    auto startsWith = [&](std::string_view prefix) { return locale.substr(0, prefix.size()) == prefix; };
    if (startsWith("zh")) {
        if (locale.find("Hant") != std::string_view::npos || locale == "zh-TW" || locale == "zh-HK" ||
            locale == "zh-MO")
            return TraditionalChineseFace;
        return SimplifiedChineseFace;
    }
    if (startsWith("ja"))
        return JapaneseFace;
    return KoreanFace;
}

TextRenderer::TextRenderer(std::string regularFontPath, std::string boldFontPath)
    : _regularPath(std::move(regularFontPath)), _boldPath(std::move(boldFontPath)) {}

TextRenderer::~TextRenderer() {
    Close();
}

bool TextRenderer::Open() {
    if (_open)
        return true;
    // The font library counts its starts, so every renderer starts and stops it for itself.
    if (TTF_Init() != 0) {
        Log::Error(Format("TextRenderer::Open: the font library did not start: {0}", std::string(TTF_GetError())));
        return false;
    }
    // Opened only to learn early whether the font file works; the fonts for drawing are opened by
    // FontFor at the sizes needed.
    TTF_Font* probe = TTF_OpenFontIndex(_regularPath.c_str(), 16, KoreanFace);
    if (!probe) {
        Log::Error(Format("TextRenderer::Open: the font {0} could not be opened ({1}); no text is drawn", _regularPath,
                          std::string(TTF_GetError())));
        // Balances the TTF_Init above, since Close does so only for a renderer that is open.
        TTF_Quit();
        return false;
    }
    TTF_CloseFont(probe);
    std::error_code error;
    _boldFileMissing = !std::filesystem::is_regular_file(_boldPath, error);
    if (_boldFileMissing)
        Log::Warning(
            Format("TextRenderer::Open: no bold font at {0}; bold text is thickened from the regular one", _boldPath));
    _open = true;
    return true;
}

// Textures have to go while their renderer still exists, and fonts before the library is stopped.
// A second call finds the caches empty and the flag cleared, so it does nothing.
void TextRenderer::Close() {
    for (auto& [key, cached] : _textures)
        if (cached.texture)
            SDL_DestroyTexture(cached.texture);
    _textures.clear();
    _sizes.clear();
    _texturesRenderer = nullptr;
    for (auto& [name, picture] : _inlinePictures)
        if (picture)
            SDL_FreeSurface(picture);
    _inlinePictures.clear();
    for (auto& [key, font] : _fonts)
        TTF_CloseFont(font);
    _fonts.clear();
    if (_open) {
        TTF_Quit();
        _open = false;
    }
}

// Failures are kept as null, so a missing picture is looked for once until Close. The surface
// stays owned by the cache and must not be freed by the caller.
SDL_Surface* TextRenderer::InlinePicture(const std::string& name) {
    auto [it, added] = _inlinePictures.try_emplace(name, nullptr);
    if (added) {
        const AssetEntry* entry = Assets::Find("ui/textsprite/" + name);
        std::error_code error;
        if (entry && entry->kind == "ArtSprite" && std::filesystem::is_regular_file(Paths::Art(entry->file), error))
            if (SDL_Surface* loaded = IMG_Load(Paths::Art(entry->file).c_str())) {
                it->second = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
                SDL_FreeSurface(loaded);
            }
    }
    return it->second;
}

// A negative override means none is set, and the selected locale decides.
int TextRenderer::CurrentFace() const {
    if (_faceOverride >= 0)
        return _faceOverride;
    return FaceIndexForLocale(Localization::SelectedLocale());
}

bool TextRenderer::WasReportedMissing(char32_t codepoint) {
    return MissingReported().count(codepoint) != 0;
}

TTF_Font* TextRenderer::FontFor(bool bold, bool italic, int pixelSize) {
    const int face = CurrentFace();
    const auto key = std::make_tuple(bold, italic, face, pixelSize);
    // The pointer is shared by every token that uses this style and size, and stays valid until
    // Close.
    if (auto it = _fonts.find(key); it != _fonts.end())
        return it->second;
    const bool boldFile = bold && !_boldFileMissing;
    const std::string& path = boldFile ? _boldPath : _regularPath;
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), pixelSize, face);
    // A failure is not cached, so the next layout that needs this font tries again.
    if (!font) {
        Log::Error(Format("TextRenderer::FontFor: face {0} of {1} at {2} px could not be opened: {3}", face, path,
                          pixelSize, std::string(TTF_GetError())));
        return nullptr;
    }
    // The collections have no italic faces, so italics are slanted from the upright ones.
    int style = TTF_STYLE_NORMAL;
    // Thickening is only for the regular file standing in for a missing bold one; the bold file's
    // own letters are left as they are.
    if (bold && !boldFile)
        style |= TTF_STYLE_BOLD;
    if (italic)
        style |= TTF_STYLE_ITALIC;
    TTF_SetFontStyle(font, style);
    _fonts.emplace(key, font);
    return font;
}

void TextRenderer::ReportMissingGlyphs(TTF_Font* font, std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const char32_t cp = NextCodepoint(text, i);
        if (NeedsNoGlyph(cp) || cp > 0x10FFFF)
            continue;
        if (TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp)) != 0)
            continue;
        // The record is by character, not by font: one already reported for one face is not
        // reported again for another.
        if (!MissingReported().insert(cp).second)
            continue;
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
        Log::Warning(Format("TextRenderer::Draw: the font has no glyph for {0}; it is drawn as an empty box",
                            std::string(code)));
    }
}

// Works in three passes: cut the runs into tokens, measure them, then fill lines from left to
// right, starting a new one when the next token does not fit. A maxWidth of 0 turns wrapping off
// even if the block asks for it. The result is empty for a block without text. The lines hold font
// pointers from the cache, so they must be used before Close.
std::vector<TextRenderer::Line> TextRenderer::Layout(const TextBlock& block, int maxWidth) {
    // Cut the runs into tokens: a word with the spaces after it, a single CJK character, or a line break.
    std::vector<Token> tokens;
    for (const TextRun& run : block.runs) {
        const float units = run.size > 0 ? static_cast<float>(run.size) : block.fontSize;
        TTF_Font* font = FontFor(run.bold, run.italic, PixelSize(units * block.pixelScale));
        // A run whose font cannot be opened is left out, and the rest of the block is still laid
        // out.
        if (!font)
            continue;
        if (run.IsSprite()) {
            Token t;
            t.text = run.spriteName;
            t.font = font;
            t.color = run.color;
            t.sprite = true;
            tokens.push_back(std::move(t));
            continue;
        }
        ReportMissingGlyphs(font, run.text);
        std::string current;
        bool inSpaces = false;
        // Ends the token being gathered; with nothing gathered it adds none, so it can be called
        // at every possible boundary.
        auto flush = [&] {
            if (!current.empty()) {
                Token t;
                t.text = std::move(current);
                t.font = font;
                t.color = run.color;
                tokens.push_back(std::move(t));
            }
            current.clear();
            inSpaces = false;
        };
        for (size_t i = 0; i < run.text.size();) {
            const size_t start = i;
            const char32_t cp = NextCodepoint(run.text, i);
            const std::string_view bytes(run.text.data() + start, i - start);
            if (cp == '\n') {
                flush();
                Token t;
                t.font = font;
                t.newline = true;
                tokens.push_back(std::move(t));
                continue;
            }
            // Dropped, so that "\r\n" breaks the line once.
            if (cp == '\r')
                continue;
            if (cp == ' ' || cp == '\t') {
                // Spaces join the word before them and a tab counts as one space, so "ab  cd"
                // becomes "ab  " and "cd".
                current += ' ';
                inSpaces = true;
                continue;
            }
            // The first character after spaces starts a new token. A character that breaks
            // anywhere is flushed both before and after, which makes it a token of its own, and
            // spaces that follow it form a separate token.
            if (inSpaces || BreaksAnywhere(cp))
                flush();
            current.append(bytes);
            if (BreaksAnywhere(cp))
                flush();
        }
        // A token has one font and one colour, so it ends with its run. A line may therefore also
        // break where the style changes inside a word.
        flush();
    }
    for (Token& t : tokens) {
        if (t.newline)
            continue;
        if (t.sprite) {
            t.width = TTF_FontHeight(t.font);
            continue;
        }
        int w = 0, h = 0;
        TTF_SizeUTF8(t.font, t.text.c_str(), &w, &h);
        t.width = w;
        size_t trimmed = t.text.find_last_not_of(' ');
        if (trimmed != std::string::npos && trimmed + 1 < t.text.size()) {
            int wordWidth = 0;
            // Measured a second time without its spaces; the difference is what the line gives
            // back if this token ends it.
            TTF_SizeUTF8(t.font, t.text.substr(0, trimmed + 1).c_str(), &wordWidth, &h);
            t.trailingSpaceWidth = w - wordWidth;
        } else if (trimmed == std::string::npos) {
            // A token of nothing but spaces, as after a CJK character, can vanish whole at a
            // line's end.
            t.trailingSpaceWidth = w;
        }
    }

    std::vector<Line> lines(1);
    TTF_Font* lastFont = nullptr;
    // An empty line takes its height from the font of its line break, so blank lines keep their
    // space. Adding the next line can move the vector's contents, so pointers to lines taken
    // before this call are no longer valid.
    auto closeLine = [&](TTF_Font* fallback) {
        Line& line = lines.back();
        if (line.tokens.empty() && fallback) {
            line.ascent = TTF_FontAscent(fallback);
            line.height = TTF_FontLineSkip(fallback);
        }
        if (!line.tokens.empty())
            line.width -= line.tokens.back().trailingSpaceWidth;
        lines.emplace_back();
    };
    for (Token& t : tokens) {
        if (t.newline) {
            closeLine(t.font);
            continue;
        }
        Line* line = &lines.back();
        // Trailing spaces may hang over the edge: with a limit of 100, a line of 60 takes a token
        // of 48 with 8 of spaces, since 60 + 48 - 8 is not above 100. An empty line takes any
        // token, so an overlong word sticks out instead of being cut.
        const bool full = block.wrap && maxWidth > 0 && !line->tokens.empty() &&
                          line->width + t.width - t.trailingSpaceWidth > maxWidth;
        if (full) {
            closeLine(nullptr);
            line = &lines.back();
        }
        line->tokens.push_back(t);
        line->width += t.width;
        line->ascent = std::max(line->ascent, TTF_FontAscent(t.font));
        line->height = std::max(line->height, TTF_FontLineSkip(t.font));
        lastFont = t.font;
    }
    // The last line was not closed by the loop. After a final line break it is empty and takes the
    // height of the last font placed, so "a\n" counts as two lines. If no token was placed, its
    // height stays 0 and it is removed below.
    Line& last = lines.back();
    if (!last.tokens.empty())
        last.width -= last.tokens.back().trailingSpaceWidth;
    else if (lastFont && lines.size() > 1) {
        last.ascent = TTF_FontAscent(lastFont);
        last.height = TTF_FontLineSkip(lastFont);
    }
    // Nothing but trailing empty lines: no text.
    while (!lines.empty() && lines.back().tokens.empty() && lines.back().height == 0)
        lines.pop_back();
    // Zero or negative spacing counts as 1. The ascent is not scaled, so with 1.2 a line of 30
    // becomes 36 and the extra 6 lie below its text.
    const float spacing = block.lineSpacing > 0.0f ? block.lineSpacing : 1.0f;
    for (Line& line : lines)
        line.height = static_cast<int>(std::lround(static_cast<float>(line.height) * spacing));
    return lines;
}

// The width can exceed maxWidth when a single word is wider than that. A closed renderer gives
// zero and caches nothing, so the right size is found once it is open.
Vector2 TextRenderer::Measure(const TextBlock& block, int maxWidth) {
    if (!_open)
        return {};
    std::string key = CacheKey(block, maxWidth, CurrentFace());
    if (auto it = _sizes.find(key); it != _sizes.end()) {
        it->second.used = true;
        return it->second.size;
    }
    const std::vector<Line> lines = Layout(block, maxWidth);
    int width = 0, height = 0;
    for (const Line& line : lines) {
        width = std::max(width, line.width);
        height += line.height;
    }
    const Vector2 size{static_cast<float>(width), static_cast<float>(height)};
    _sizes.emplace(std::move(key), CachedSize{size, true});
    return size;
}

// The caller owns the surface, which is null when there is nothing to show. It is as wide as the
// widest line, not the box, so alignment here only places lines against each other and Draw places
// the whole. Centred lines of 100 and 60 in a box of 300 put the second at 20 here and at 100 + 20
// = 120 in the box.
SDL_Surface* TextRenderer::RenderToSurface(const TextBlock& block, int maxWidth) {
    if (!_open)
        return nullptr;
    const std::vector<Line> lines = Layout(block, maxWidth);
    int width = 0, height = 0;
    for (const Line& line : lines) {
        width = std::max(width, line.width);
        height += line.height;
    }
    if (width <= 0 || height <= 0)
        return nullptr;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target)
        return nullptr;
    SDL_FillRect(target, nullptr, SDL_MapRGBA(target->format, 0, 0, 0, 0));
    int y = 0;
    for (const Line& line : lines) {
        int x = 0;
        if (block.horizontal == TextHorizontal::Center)
            x = (width - line.width) / 2;
        else if (block.horizontal == TextHorizontal::Right)
            x = width - line.width;
        for (const Token& t : line.tokens) {
            if (t.sprite) {
                // An inline sprite is its drawn picture the size of the font's line, or else a rounded-off square
                // of the key's colour.
                const int side = TTF_FontHeight(t.font);
                // A margin of a tenth, at least one pixel, keeps the sprite off its neighbours: a
                // side of 30 gives a square of 24.
                const int inset = std::max(1, side / 10);
                SDL_Rect box{x + inset, y + line.ascent - TTF_FontAscent(t.font) + inset, side - 2 * inset,
                             side - 2 * inset};
                if (SDL_Surface* picture = InlinePicture(t.text)) {
                    // Copies the picture's alpha as it is onto the clear surface, to be blended
                    // once when the texture is drawn.
                    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
                    SDL_BlitScaled(picture, nullptr, target, &box);
                } else {
                    const Color c = PlaceholderStyle::ColorForKey(t.text);
                    SDL_FillRect(target, &box,
                                 SDL_MapRGBA(target->format, Channel(c.r), Channel(c.g), Channel(c.b), 255));
                }
                x += t.width;
                continue;
            }
            const SDL_Color color{Channel(t.color.r), Channel(t.color.g), Channel(t.color.b), Channel(t.color.a)};
            std::string text = t.text;
            // The spaces are not painted, but x still moves on by the token's full width, which
            // includes them.
            while (!text.empty() && text.back() == ' ')
                text.pop_back();
            if (!text.empty()) {
                if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(t.font, text.c_str(), color)) {
                    // Tokens never overlap, so their pixels are copied as they are: blending onto the clear
                    // surface would darken the soft edges.
                    SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
                    // Lowers smaller fonts onto the shared baseline: with a line ascent of 40 and
                    // a font ascent of 25 the glyphs start 15 pixels down.
                    SDL_Rect at{x, y + line.ascent - TTF_FontAscent(t.font), glyphs->w, glyphs->h};
                    SDL_BlitSurface(glyphs, nullptr, target, &at);
                    SDL_FreeSurface(glyphs);
                }
            }
            x += t.width;
        }
        y += line.height;
    }
    return target;
}

// The box places the text but does not clip it. Opacity and angle are applied to the cached
// texture, so text that fades or turns is not laid out again.
void TextRenderer::Draw(SDL_Renderer* renderer, const TextBlock& block, float boxX, float boxY, float boxWidth,
                        float boxHeight, float alpha, float angleDegrees) {
    if (!_open || !renderer || alpha <= 0.0f)
        return;
    // A texture works only with the renderer that made it, so a change of renderer empties the
    // cache. Switching back and forth within a frame would rebuild the texts each time.
    if (_texturesRenderer != renderer) {
        for (auto& [key, cached] : _textures)
            if (cached.texture)
                SDL_DestroyTexture(cached.texture);
        _textures.clear();
        _texturesRenderer = renderer;
    }
    // At least 1, because 0 would mean no wrapping: a box without width puts every token on its
    // own line instead of drawing one long line.
    const int maxWidth = block.wrap ? std::max(1, static_cast<int>(std::floor(boxWidth))) : 0;
    const std::string key = CacheKey(block, maxWidth, CurrentFace());
    auto it = _textures.find(key);
    if (it == _textures.end()) {
        // Stored even if no texture comes of it, so empty text is not laid out again every frame.
        CachedTexture cached;
        if (SDL_Surface* surface = RenderToSurface(block, maxWidth)) {
            cached.texture = SDL_CreateTextureFromSurface(renderer, surface);
            cached.width = surface->w;
            cached.height = surface->h;
            SDL_FreeSurface(surface);
            if (cached.texture)
                SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
        }
        it = _textures.emplace(key, cached).first;
    }
    CachedTexture& cached = it->second;
    cached.used = true;
    if (!cached.texture)
        return;
    float x = boxX;
    if (block.horizontal == TextHorizontal::Center)
        x = boxX + (boxWidth - static_cast<float>(cached.width)) * 0.5f;
    else if (block.horizontal == TextHorizontal::Right)
        x = boxX + boxWidth - static_cast<float>(cached.width);
    // Text taller than the box sticks out below when at the top, above when at the bottom, and
    // equally on both sides when in the middle.
    float y = boxY;
    if (block.vertical == TextVertical::Middle)
        y = boxY + (boxHeight - static_cast<float>(cached.height)) * 0.5f;
    else if (block.vertical == TextVertical::Bottom)
        y = boxY + boxHeight - static_cast<float>(cached.height);
    SDL_SetTextureAlphaMod(cached.texture, Channel(alpha));
    // Whole pixel positions keep upright glyphs sharp; a centred text could otherwise start at
    // half a pixel and be smeared by filtering.
    const SDL_FRect dest{std::round(x), std::round(y), static_cast<float>(cached.width),
                         static_cast<float>(cached.height)};
    // SDL takes the turning point relative to the destination's corner. Using the box's centre
    // makes text turn with its box: a left-aligned text at 100 in a box 200 wide turns about a
    // point 100 to its right.
    const SDL_FPoint centre{boxX + boxWidth * 0.5f - dest.x, boxY + boxHeight * 0.5f - dest.y};
    SDL_RenderCopyExF(renderer, cached.texture, nullptr, &dest, angleDegrees, &centre, SDL_FLIP_NONE);
}

// Sizes own nothing, so their callback is empty; a dropped texture entry has to destroy its
// texture here, as nothing else would still point to it.
void TextRenderer::EndFrame() {
    DropUnusedEntries(_sizes, [](auto&) {});
    DropUnusedEntries(_textures, [](auto& cached) {
        if (cached.texture)
            SDL_DestroyTexture(cached.texture);
    });
}

} // namespace engine
