// Upright quads as rect copies.
#include "engine/render/QuadBlit.h"

#include <algorithm>
#include <cmath>

namespace engine::render {
namespace {

/// Corners this close (pixels) count as lined up; below what the eye can see.
constexpr float kTolerance = 0.01f;
/// Larger resized copies are not worth keeping; the triangles draw those.
constexpr long long kMaxScreensOfPixels = 4;

bool Near(float a, float b) { return std::fabs(a - b) <= kTolerance; }

/// Whether the edges from corner 0 go one along x and one along y, in both position and uv.
bool Upright(const SDL_Vertex (&c)[4]) {
    auto rect = [](auto p0, auto p1, auto p2, auto p3) {
        return (Near(p0.y, p1.y) && Near(p1.x, p2.x) && Near(p2.y, p3.y) && Near(p3.x, p0.x)) ||
               (Near(p0.x, p1.x) && Near(p1.y, p2.y) && Near(p2.x, p3.x) && Near(p3.y, p0.y));
    };
    const bool sameAxes = (Near(c[0].position.y, c[1].position.y) ==
                           Near(c[0].tex_coord.y, c[1].tex_coord.y));
    return rect(c[0].position, c[1].position, c[2].position, c[3].position) &&
           rect(c[0].tex_coord, c[1].tex_coord, c[2].tex_coord, c[3].tex_coord) && sameAxes;
}

}  // namespace

bool BlitUpright(SDL_Renderer* renderer, TextureCache& textures, const Image& image,
                 const SDL_Vertex (&corners)[4], SDL_Point screen) {
    if (!textures.software() || !Upright(corners)) return false;
    // The corner nearest the top-left of the screen and the one opposite it.
    int first = 0;
    for (int i = 1; i < 4; ++i) {
        const SDL_FPoint p = corners[i].position, best = corners[first].position;
        if (p.x + p.y < best.x + best.y) first = i;
    }
    const SDL_Vertex& a = corners[first];
    const SDL_Vertex& b = corners[(first + 2) % 4];
    const int left = static_cast<int>(std::lround(a.position.x));
    const int top = static_cast<int>(std::lround(a.position.y));
    const int width = static_cast<int>(std::lround(b.position.x - a.position.x));
    const int height = static_cast<int>(std::lround(b.position.y - a.position.y));
    if (width <= 0 || height <= 0) return true;
    if (left >= screen.x || top >= screen.y || left + width <= 0 || top + height <= 0) return true;
    // The texture part shown, 0..1; u or v running backwards mirrors the picture.
    const float u0 = std::min(a.tex_coord.x, b.tex_coord.x), u1 = std::max(a.tex_coord.x, b.tex_coord.x);
    const float v0 = std::min(a.tex_coord.y, b.tex_coord.y), v1 = std::max(a.tex_coord.y, b.tex_coord.y);
    if (u0 < 0.0f || v0 < 0.0f || u1 > 1.0f || v1 > 1.0f || u1 - u0 <= 0.0f || v1 - v0 <= 0.0f)
        return false;
    const bool flipX = a.tex_coord.x > b.tex_coord.x, flipY = a.tex_coord.y > b.tex_coord.y;
    // The whole picture at the scale the part is shown at, so the part copies 1:1.
    const int fullWidth = static_cast<int>(std::lround(width / (u1 - u0)));
    const int fullHeight = static_cast<int>(std::lround(height / (v1 - v0)));
    if (static_cast<long long>(fullWidth) * fullHeight >
        kMaxScreensOfPixels * screen.x * screen.y)
        return false;
    SDL_Texture* texture = textures.Sized(image, fullWidth, fullHeight, flipX, flipY);
    const SDL_Color tint = a.color;
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    // In the mirrored copy the part sits mirrored too.
    const float partLeft = flipX ? 1.0f - u1 : u0, partTop = flipY ? 1.0f - v1 : v0;
    const SDL_Rect part{std::clamp(static_cast<int>(std::lround(partLeft * fullWidth)), 0, fullWidth - width),
                        std::clamp(static_cast<int>(std::lround(partTop * fullHeight)), 0, fullHeight - height),
                        std::min(width, fullWidth), std::min(height, fullHeight)};
    const SDL_Rect where{left, top, part.w, part.h};
    SDL_RenderCopy(renderer, texture, &part, &where);
    // The tint is taken when the copy is queued; the texture is shared with triangle draws.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

}  // namespace engine::render
