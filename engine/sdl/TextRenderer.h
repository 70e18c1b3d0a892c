#pragma once

#include "engine/core/Vector2.h"
#include "engine/sdl/TextBlock.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// Draws text with the system's CJK font collection. The collection holds one face per writing tradition; the face
// follows the selected language, so Korean text uses the Korean forms of shared characters and simplified Chinese
// its own. Bold runs use the bold collection (or a synthesised bold when that file is missing), italic runs are
// slanted. A character the font has no glyph for is logged once per process and drawn as the font's empty box.
//
// Rendered blocks are kept as textures while they are drawn every frame and let go at the end of a frame in which
// they were not drawn, so steady text costs one texture copy.
class TextRenderer {
public:
    static constexpr const char* DefaultRegularFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    static constexpr const char* DefaultBoldFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";

    // The faces of the collection, by their index in the file.
    static constexpr int JapaneseFace = 0;
    static constexpr int KoreanFace = 1;
    static constexpr int SimplifiedChineseFace = 2;
    static constexpr int TraditionalChineseFace = 3;

    // "zh-Hans" (and any "zh" but the traditional ones) takes the simplified Chinese face, "zh-Hant" the traditional
    // one, "ja" the Japanese one; everything else, Korean, English and Indonesian included, the Korean face: the
    // game is written in Korean and its Latin letters are the same in every face.
    static int FaceIndexForLocale(std::string_view locale);

    explicit TextRenderer(std::string regularFontPath = DefaultRegularFont, std::string boldFontPath = DefaultBoldFont);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Starts the font library and checks that the regular collection opens; false (logged) when it does not, and
    // every later call then draws nothing.
    bool Open();
    bool IsOpen() const { return _open; }
    void Close();

    // The face used now: the selected language's, unless one was forced.
    int CurrentFace() const;
    // Forces a face (tests, tools); a negative index follows the language again.
    void SetFaceOverride(int faceIndex) { _faceOverride = faceIndex; }

    // The size of the laid-out block in pixels, lines broken at `maxWidth` (0 or less: no limit). Sizes are kept
    // like the textures, by text, style, size, width and face, so labels placed every frame are laid out once.
    Vector2 Measure(const TextBlock& block, int maxWidth);
    // The block as a new surface (32-bit with alpha) the caller frees; none for empty text or a closed renderer.
    SDL_Surface* RenderToSurface(const TextBlock& block, int maxWidth);

    // Draws the block inside the box (pixels from the upper left of the render target), placed by its alignment and
    // multiplied by `alpha`; `angleDegrees` turns it about the box's centre (clockwise on screen).
    void Draw(SDL_Renderer* renderer, const TextBlock& block, float boxX, float boxY, float boxWidth, float boxHeight,
              float alpha = 1.0f, float angleDegrees = 0.0f);

    // Lets go of the textures that were not drawn, and the sizes not asked for, since the last call.
    void EndFrame();

    // The characters logged as missing so far (tests).
    static bool WasReportedMissing(char32_t codepoint);

private:
    struct Token;
    struct Line;

    TTF_Font* FontFor(bool bold, bool italic, int pixelSize);
    std::vector<Line> Layout(const TextBlock& block, int maxWidth);
    void ReportMissingGlyphs(TTF_Font* font, std::string_view text);

    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool used = false;
    };

    std::string _regularPath;
    std::string _boldPath;
    bool _open = false;
    bool _boldFileMissing = false;
    int _faceOverride = -1;
    std::map<std::tuple<bool, bool, int, int>, TTF_Font*> _fonts;
    std::unordered_map<std::string, CachedTexture> _textures;
    struct CachedSize {
        Vector2 size;
        bool used = false;
    };
    std::unordered_map<std::string, CachedSize> _sizes;
    // The inline pictures ("<sprite name=Coin>") drawn by scripts/make-art as "ui/textsprite/<name>", by name; none
    // for a name without a picture, which stands as a square of its colour.
    SDL_Surface* InlinePicture(const std::string& name);
    std::unordered_map<std::string, SDL_Surface*> _inlinePictures;
    SDL_Renderer* _texturesRenderer = nullptr;
};

} // namespace engine
