// Flat shapes kept as tiles.
#include "engine/render/FlatPicture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine::render {
namespace {

// Keeps flat shapes as painted square tiles and copies the visible ones to the screen. Draw finds
// the camera's View, lets Rescale settle the tile scale, then asks the texture cache for the tiles
// in sight and paints those that come back fresh. A tile's key holds the picture's id and the
// view's look, so taking a new look number abandons old tiles without touching the cache. When
// Draw returns false the caller has to draw the shapes.
constexpr int kTileSize = 256;
/// Tiles are stretched up to this much either way before they are drawn anew at the new scale.
constexpr float kMaxStretch = 0.1f;
/// A scale that moves less than this from one draw to the next has settled.
constexpr float kSettled = 1e-4f;
/// A view showing more tiles than this is drawn as triangles.
constexpr int kMaxTilesShown = 96;

// The atomic counter keeps ids distinct even when pictures are created on several threads.
std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

/// Whether a triangle's bounds miss the tile's square.
bool OffTile(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c) {
    constexpr auto size = static_cast<float>(kTileSize);
    return std::max({a.x, b.x, c.x}) < 0.0f || std::min({a.x, b.x, c.x}) > size ||
           std::max({a.y, b.y, c.y}) < 0.0f || std::min({a.y, b.y, c.y}) > size;
}

}  // namespace

FlatPicture::FlatPicture() : id_(NextId()) {}

void FlatPicture::SetLayers(std::vector<FlatLayer> layers) {
    layers_ = std::move(layers);
    // Inverted bounds let the first point set both corners; if there are no points they stay
    // inverted, which Draw tests for.
    min_ = {INFINITY, INFINITY};
    max_ = {-INFINITY, -INFINITY};
    for (const FlatLayer& layer : layers_)
        for (const Vector2& p : layer.points) {
            min_ = {std::min(min_.x, p.x), std::min(min_.y, p.y)};
            max_ = {std::max(max_.x, p.x), std::max(max_.y, p.y)};
        }
    // Tiles of all views show the old shapes, so each view needs a new look.
    for (View& view : views_) NewLook(view);
}

// The reference points into views_, so a later call that adds a view may invalidate it.
FlatPicture::View& FlatPicture::ViewOf(const Camera& camera) {
    for (View& view : views_)
        if (view.camera == &camera) return view;
    View& view = views_.emplace_back();
    view.camera = &camera;
    NewLook(view);
    return view;
}

void FlatPicture::NewLook(View& view) {
    // The counter is shared by the picture's views, so two cameras never use the same look under
    // one id.
    view.look = ++lastLook_;
    view.emptyTiles.clear();
}

void FlatPicture::Rescale(View& view, float pixelsPerUnit) {
    // Tiles painted at 50 pixels per unit still serve at 54 (8% off) but not at 56 (12%). A new
    // view has scale 0, and testing that first avoids dividing by it.
    const bool strayed =
        view.tileScale <= 0.0f || std::fabs(pixelsPerUnit / view.tileScale - 1.0f) > kMaxStretch;
    // Catches a zoom that stopped within the tolerance: a second draw at 54 repaints tiles made at
    // 50. The second condition stops a still camera from repainting on each draw.
    const bool settled = std::fabs(pixelsPerUnit - view.lastScale) <= kSettled * pixelsPerUnit &&
                         std::fabs(pixelsPerUnit - view.tileScale) > kSettled * pixelsPerUnit;
    if (strayed || settled) {
        view.tileScale = pixelsPerUnit;
        NewLook(view);
    }
    // Stored last, since the settled test needs the previous draw's scale.
    view.lastScale = pixelsPerUnit;
}

bool FlatPicture::Draw(DrawContext& context, Vector3 origin) {
    if (!context.textures().software() || layers_.empty() || min_.x > max_.x) return false;
    const SDL_Point screen = context.screen();
    const float scale = context.camera().PixelsPerUnit(origin.z, screen.y);
    if (!(scale > 0.0f)) return false;
    View& view = ViewOf(context.camera());
    Rescale(view, scale);
    const float tileScale = view.tileScale;
    const float stretch = scale / tileScale;
    // Every tile is placed from the same whole pixel, so neighbours meet without seams.
    const Vector2 at = context.camera().WorldToScreen(origin, screen);
    const float ox = std::round(at.x), oy = std::round(at.y);
    // The picture's pixels at the tiles' scale (y down) that reach the screen.
    const float left = std::max(min_.x * tileScale, -ox / stretch);
    // Screen edges are divided by stretch to bring them into tile pixels before they are compared
    // with the picture's bounds.
    const float right = std::min(max_.x * tileScale, (static_cast<float>(screen.x) - ox) / stretch);
    // World y runs up and tile rows run down, so the top comes from max_.y.
    const float top = std::max(-max_.y * tileScale, -oy / stretch);
    const float bottom = std::min(-min_.y * tileScale, (static_cast<float>(screen.y) - oy) / stretch);
    // Nothing in view counts as drawn, so the caller does not fall back to triangles.
    if (left >= right || top >= bottom) return true;
    // Floor, not truncation: pixel -10 belongs to column -1, not 0.
    const int firstColumn = static_cast<int>(std::floor(left / kTileSize));
    const int lastColumn = static_cast<int>(std::floor(right / kTileSize));
    const int firstRow = static_cast<int>(std::floor(top / kTileSize));
    const int lastRow = static_cast<int>(std::floor(bottom / kTileSize));
    if ((lastColumn - firstColumn + 1) * (lastRow - firstRow + 1) > kMaxTilesShown) return false;
    // A tile's far edge is computed exactly as its neighbour's near edge, so rounding leaves no
    // gap or overlap. At stretch 1.08 the edges fall at 0, 276 and 553, making tiles 276 and 277
    // pixels wide.
    auto edge = [stretch](float originPixel, int index) {
        return static_cast<int>(originPixel + std::round(static_cast<float>(index * kTileSize) * stretch));
    };
    SDL_Renderer* renderer = context.renderer();
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            if (view.emptyTiles.contains({column, row})) continue;
            bool fresh = false;
            SDL_Texture* tile = context.textures().Tile({id_, view.look, column, row}, kTileSize,
                                                        lifetime_, fresh);
            if (!tile) return false;
            if (fresh) {
                const Cover cover = Paint(renderer, tile, tileScale, column, row);
                if (cover == Cover::Empty) {
                    // Remembered so that later draws skip the tile before asking the cache for it.
                    view.emptyTiles.emplace(column, row);
                    continue;
                }
                // The shapes are opaque: where they cover the tile whole, a copy draws the same.
                if (cover == Cover::Whole) SDL_SetTextureBlendMode(tile, SDL_BLENDMODE_NONE);
            }
            const int x = edge(ox, column), y = edge(oy, row);
            const SDL_Rect where{x, y, edge(ox, column + 1) - x, edge(oy, row + 1) - y};
            SDL_RenderCopy(renderer, tile, nullptr, &where);
        }
    }
    return true;
}

FlatPicture::Cover FlatPicture::Paint(SDL_Renderer* renderer, SDL_Texture* tile,
                                      float tileScale, int column, int row) const {
    // The camera may be drawing into a texture of its own, so the current target is put back
    // afterwards.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, tile);
    // Starts fully transparent; CoverOf tells uncovered pixels by their zero alpha.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    // At scale 50, x = 6 is picture pixel 300, which is pixel 44 of column 1.
    const float dx = static_cast<float>(column * kTileSize), dy = static_cast<float>(row * kTileSize);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> shown;
    for (const FlatLayer& layer : layers_) {
        vertices.resize(layer.points.size());
        for (std::size_t i = 0; i < layer.points.size(); ++i)
            vertices[i] = {{layer.points[i].x * tileScale - dx, -layer.points[i].y * tileScale - dy},
                           layer.color,
                           {0.0f, 0.0f}};
        shown.clear();
        for (std::size_t i = 0; i + 2 < layer.indices.size(); i += 3) {
            const int* t = &layer.indices[i];
            if (!OffTile(vertices[t[0]].position, vertices[t[1]].position, vertices[t[2]].position))
                shown.insert(shown.end(), t, t + 3);
        }
        if (!shown.empty())
            SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                               shown.data(), static_cast<int>(shown.size()));
    }
    // Must run before the target is restored, because the pixels are read from the current target.
    const Cover cover = CoverOf(renderer);
    SDL_SetRenderTarget(renderer, previous);
    return cover;
}

FlatPicture::Cover FlatPicture::CoverOf(SDL_Renderer* renderer) {
    std::vector<std::uint32_t> pixels(std::size_t{kTileSize} * kTileSize);
    // A failed read reports Part, which keeps the tile blended and so draws correctly whatever it
    // holds.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             kTileSize * 4) != 0)
        return Cover::Part;
    // Alpha is the top byte of an ARGB8888 value.
    const auto opaque = [](std::uint32_t p) { return (p >> 24) == 0xFF; };
    const auto clear = [](std::uint32_t p) { return (p >> 24) == 0; };
    if (std::all_of(pixels.begin(), pixels.end(), opaque)) return Cover::Whole;
    if (std::all_of(pixels.begin(), pixels.end(), clear)) return Cover::Empty;
    return Cover::Part;
}

}  // namespace engine::render
