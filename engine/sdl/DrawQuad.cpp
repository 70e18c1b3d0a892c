/*
 * Turns quads and fans of points in target pixels into coloured SDL vertices and sends each shape
 * in one SDL_RenderGeometry call. Both functions give up quietly without a renderer or with an
 * alpha of zero or less, so callers need not test for those. No state is kept between calls, and
 * the current render target and clip apply as they stand.
 */
#include "engine/sdl/DrawQuad.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Clamping comes before the cast because a channel above 1 would otherwise wrap around in eight
// bits. 0.5 becomes 127.5 and rounds to 128.
SDL_Color ToSdl(Color c) {
    auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return SDL_Color{channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// Whether the quad's sides run along the target's axes.
bool IsUpright(const TargetQuad& q) {
    // Two patterns are needed because the first side may run vertically or horizontally. The
    // comparison is exact, so the slightest rotation counts as not upright.
    return (q[0].x == q[1].x && q[1].y == q[2].y && q[2].x == q[3].x && q[3].y == q[0].y) ||
           (q[0].y == q[1].y && q[1].x == q[2].x && q[2].y == q[3].y && q[3].x == q[0].x);
}

} // namespace

void DrawQuad(SDL_Renderer* renderer, SDL_Texture* texture, const TargetQuad& corners, const TargetQuad& uvs,
              Color color) {
    if (!renderer || color.a <= 0.0f)
        return;
    SDL_Vertex vertices[4];
    const SDL_Color c = ToSdl(color);
    for (int i = 0; i < 4; ++i) {
        vertices[i].position = SDL_FPoint{corners[static_cast<size_t>(i)].x, corners[static_cast<size_t>(i)].y};
        vertices[i].color = c;
        vertices[i].tex_coord = SDL_FPoint{uvs[static_cast<size_t>(i)].x, uvs[static_cast<size_t>(i)].y};
    }
    // SDL's software renderer copies an upright rectangle as a block only when its two triangles share the diagonal
    // from the upper-left to the lower-right corner; any other split is filled pixel by pixel, several times slower.
    static const int alongFirst[6] = {0, 1, 2, 0, 2, 3};
    static const int alongSecond[6] = {1, 2, 3, 1, 3, 0};
    // A negative product means corner 0 to corner 2 runs lower-left to upper-right: from (0, 10)
    // to (10, 0) gives 10 * -10 = -100. The split then goes through corners 1 and 3 instead.
    const bool otherDiagonal =
        IsUpright(corners) && (corners[2].x - corners[0].x) * (corners[2].y - corners[0].y) < 0.0f;
    SDL_RenderGeometry(renderer, texture, vertices, 4, otherDiagonal ? alongSecond : alongFirst, 6);
}

void DrawFan(SDL_Renderer* renderer, SDL_Texture* texture, const std::vector<Vector2>& points,
             const std::vector<Vector2>& uvs, Color color) {
    if (!renderer || color.a <= 0.0f || points.size() < 3 || uvs.size() != points.size())
        return;
    const SDL_Color c = ToSdl(color);
    std::vector<SDL_Vertex> vertices(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        vertices[i].position = SDL_FPoint{points[i].x, points[i].y};
        vertices[i].color = c;
        vertices[i].tex_coord = SDL_FPoint{uvs[i].x, uvs[i].y};
    }
    std::vector<int> indices;
    // The size check above keeps this unsigned subtraction from wrapping. Five points give three
    // triangles and nine indices: 0 1 2, 0 2 3, 0 3 4.
    indices.reserve((points.size() - 2) * 3);
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        indices.push_back(0);
        indices.push_back(static_cast<int>(i));
        indices.push_back(static_cast<int>(i + 1));
    }
    SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

} // namespace engine
