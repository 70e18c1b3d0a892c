#pragma once

#include "engine/core/Vector2.h"
#include "engine/sprite/Color.h"

#include <array>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Points of the render target: pixels from its upper-left corner.
using TargetQuad = std::array<Vector2, 4>;

// Draws a textured (or, without a texture, plain) quad tinted by `color`; corners and texture coordinates go
// around the quad in the same order. Texture coordinates count from the texture's upper-left corner.
void DrawQuad(SDL_Renderer* renderer, SDL_Texture* texture, const TargetQuad& corners, const TargetQuad& uvs,
              Color color);

// Draws a fan of triangles around `points[0]` through the rest in order (a filled sweep).
void DrawFan(SDL_Renderer* renderer, SDL_Texture* texture, const std::vector<Vector2>& points,
             const std::vector<Vector2>& uvs, Color color);

// A screen pixel (lower-left origin) as a point of a render target `targetHeight` pixels high.
constexpr Vector2 ScreenToTarget(Vector2 screen, int targetHeight) {
    return {screen.x, static_cast<float>(targetHeight) - screen.y};
}

} // namespace engine
