// UI drawing: upright pictures as rect copies, the rest as SDL geometry; screen y runs down
// here, the draw list's y runs up.
#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/QuadBlit.h"
#include "engine/render/TextureCache.h"
#include "engine/text/FontSet.h"
#include "engine/text/TextCache.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiTree.h"

namespace engine::ui {
namespace {

// Paints one frame in a single pass. Paint stores the renderer, the texture cache and the screen
// size in members, then sets each item's clip and hands the item to PaintItem, which chooses a
// path by kind. Solid rects on whole pixels are filled directly; the rest ends in PaintImage as a
// tinted picture on four corners. The private methods rely on the members Paint has just set, so
// they work only within a Paint call. Corners run bottom-left, top-left, top-right, bottom-right,
// and y is flipped only where coordinates are handed to SDL.
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

float Distance(Vector2 a, Vector2 b) { return (b - a).magnitude(); }

/// The point at (u, v) of a quad, 0..1 from its bottom-left corner (corners BL, TL, TR, BR).
Vector2 PointIn(const std::array<Vector2, 4>& c, float u, float v) {
    // The top-right corner is not read, so the quad must be a parallelogram; rotation and skew
    // carry over. Values outside 0..1 land outside the quad, which PaintText uses for text larger
    // than its box.
    return c[0] + (c[3] - c[0]) * u + (c[1] - c[0]) * v;
}

text::TextAlignment LineAlignment(Alignment alignment) {
    const float column = AlignmentOnAxis(alignment, Axis::Horizontal);
    // Exact comparison: any value other than exactly 0 or 0.5 is set to the right.
    if (column == 0.0f) return text::TextAlignment::Left;
    return column == 0.5f ? text::TextAlignment::Center : text::TextAlignment::Right;
}

}  // namespace

void UiPainter::Paint(Engine& engine, SDL_Renderer* renderer, render::TextureCache& textures,
                      SDL_Point screen) {
    renderer_ = renderer;
    textures_ = &textures;
    screen_ = screen;
    // Set before BuildDrawList, so that the layout and the walk already see the size being
    // painted.
    if (Screen::width() != screen.x || Screen::height() != screen.y) Screen::SetSize(screen.x, screen.y);
    for (const UiDrawItem& item : BuildDrawList(engine)) {
        if (item.clip) {
            const Rect& c = *item.clip;
            // SDL wants the top edge, which is yMax here: on a screen 600 high, a clip with y 100
            // and height 50 starts at 600 - 150 = 450.
            const SDL_Rect rect{static_cast<int>(std::floor(c.x)),
                                static_cast<int>(std::floor(screen.y - c.yMax())),
                                static_cast<int>(std::ceil(c.width)), static_cast<int>(std::ceil(c.height))};
            SDL_RenderSetClipRect(renderer, &rect);
        } else {
            // The renderer keeps its clip between calls, so an item without one must clear what
            // the item before it set.
            SDL_RenderSetClipRect(renderer, nullptr);
        }
        PaintItem(item);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

void UiPainter::PaintItem(const UiDrawItem& item) {
    // An invisible item leaves before any picture is looked up or text shaped.
    if (item.color.a <= 0.0f) return;
    switch (item.kind) {
        case UiDrawKind::SolidRect: {
            if (FillWholePixels(item)) break;
            // One white pixel, made on first use and kept for the life of the program; the tint
            // alone gives the rect its colour.
            static const render::Image kWhite = [] {
                render::Image white(1, 1);
                white.SetPixel(0, 0, SDL_Color{255, 255, 255, 255});
                return white;
            }();
            PaintImage(kWhite, item.corners, item.color, {0, 0, 1, 1});
            break;
        }
        case UiDrawKind::Sprite: {
            // A picture carried by the item itself wins over the lookup by name.
            const auto image =
                item.picture ? item.picture : render::ImageLibrary::Find(item.sprite);
            if (!image) break;  // a missing picture draws nothing, like an image without a sprite
            if (item.grayscale) {
                PaintImage(image->GrayscaleTwin(), item.corners, item.color, {0, 0, 1, 1});
            } else if (item.preserveAspect) {
                const float boxW = Distance(item.corners[0], item.corners[3]);
                const float boxH = Distance(item.corners[0], item.corners[1]);
                const float aspect = static_cast<float>(image->width()) / std::max(image->height(), 1);
                // w and h are the shares of the box that the picture covers. A square picture in a
                // 200x100 box gets w = min(200, 100) / 200 = 0.5 and h = min(100, 200) / 100 = 1,
                // so it spans u 0.25 to 0.75 at full height. The lower bounds keep an empty box
                // from dividing by zero.
                const float w = std::min(boxW, boxH * aspect) / std::max(boxW, 1e-3f);
                const float h = std::min(boxH, boxW / aspect) / std::max(boxH, 1e-3f);
                const std::array<Vector2, 4> fitted{
                    PointIn(item.corners, (1 - w) / 2, (1 - h) / 2), PointIn(item.corners, (1 - w) / 2, (1 + h) / 2),
                    PointIn(item.corners, (1 + w) / 2, (1 + h) / 2), PointIn(item.corners, (1 + w) / 2, (1 - h) / 2)};
                PaintImage(*image, fitted, item.color, {0, 0, 1, 1});
            } else {
                PaintImage(*image, item.corners, item.color, {0, 0, 1, 1});
            }
            break;
        }
        case UiDrawKind::Texture: {
            // Only this kind passes on the item's own uv; the others show their picture whole.
            if (const auto image = render::ImageLibrary::FindTexture(item.textureId))
                PaintImage(*image, item.corners, item.color, item.uv);
            break;
        }
        case UiDrawKind::Text: PaintText(item); break;
    }
}

bool UiPainter::FillWholePixels(const UiDrawItem& item) {
    const auto& c = item.corners;  // bottom-left, top-left, top-right, bottom-right
    const bool upright = c[0].x == c[1].x && c[2].x == c[3].x && c[0].y == c[3].y && c[1].y == c[2].y;
    const bool whole = std::ranges::all_of(c, [](Vector2 p) {
        return p.x == std::floor(p.x) && p.y == std::floor(p.y);
    });
    // Mirrored and empty rects are turned away too, since the width and height below must be
    // positive.
    if (!upright || !whole || c[3].x <= c[0].x || c[1].y <= c[0].y) return false;
    const SDL_Color color = item.color.ToSdl();
    const SDL_FRect rect{c[0].x, static_cast<float>(screen_.y) - c[1].y, c[3].x - c[0].x,
                         c[1].y - c[0].y};
    // Without blending, a translucent rect would replace the pixels under it instead of mixing
    // with them.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(renderer_, &rect);
    return true;
}

void UiPainter::PaintText(const UiDrawItem& item) {
    const UiTextRequest& request = item.text;
    // Besides skipping empty text, this keeps the division by the box width below away from zero.
    if (request.text.empty() || request.boxSize.x <= 0.0f || request.boxSize.y <= 0.0f) return;
    const float boxW = Distance(item.corners[0], item.corners[3]);
    const float boxH = Distance(item.corners[0], item.corners[1]);
    const float scale = boxW / request.boxSize.x;  // screen pixels per canvas unit
    // Text is shaped at the size it is shown, not stretched afterwards: a box 200 units wide that
    // covers 400 pixels has scale 2, so font size 14 is shaped at 28.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(request.fontSize * scale)));
    text::LayoutOptions options;
    options.alignment = LineAlignment(request.alignment);
    // The wrap width is in screen pixels like the font size, rounded down so that lines keep
    // within the box.
    if (request.wrap) options.maxWidth = static_cast<int>(std::floor(boxW));
    // Shaped at full opacity; the item's alpha is applied in the tint below, so a fading label
    // asks the cache for the same entry in each frame.
    const auto shaped = text::TextCache::Shared().Get(
        {request.text, &text::FontProvider::Default().At(pixelSize), item.color.WithAlpha(1.0f).ToSdl(), options});
    // Place the shaped picture in the box by the alignment, in box pixels from the bottom-left.
    const float w = static_cast<float>(shaped->width()), h = static_cast<float>(shaped->height());
    const float left = (boxW - w) * AlignmentOnAxis(request.alignment, Axis::Horizontal);
    // The vertical value counts from the top, hence 1 minus it: text 20 high in a box of 100 with
    // value 0 gets bottom = 80 and touches the top edge.
    const float bottom = (boxH - h) * (1.0f - AlignmentOnAxis(request.alignment, Axis::Vertical));
    auto at = [&](float x, float y) { return PointIn(item.corners, x / boxW, y / boxH); };
    const std::array<Vector2, 4> corners{at(left, bottom), at(left, bottom + h), at(left + w, bottom + h),
                                         at(left + w, bottom)};
    // A white tint keeps the colour already in the shaped pixels and adds only the alpha.
    PaintImage(*shaped, corners, Color::White().WithAlpha(item.color.a), {0, 0, 1, 1});
}

void UiPainter::PaintImage(const render::Image& image, const std::array<Vector2, 4>& corners,
                           Color tint, const Rect& uv) {
    // Texture v runs down; the draw list's uv runs up.
    const SDL_FPoint tex[4] = {{uv.x, 1.0f - uv.y},
                               {uv.x, 1.0f - uv.yMax()},
                               {uv.xMax(), 1.0f - uv.yMax()},
                               {uv.xMax(), 1.0f - uv.y}};
    SDL_Vertex vertices[4];
    const SDL_Color color = tint.ToSdl();
    for (int i = 0; i < 4; ++i) {
        vertices[i].position = {corners[i].x, static_cast<float>(screen_.y) - corners[i].y};
        vertices[i].color = color;
        vertices[i].tex_coord = tex[i];
    }
    // The rect copy is tried first; only when it declines is the quad drawn as two triangles
    // sharing the bottom-left to top-right diagonal.
    if (render::BlitUpright(renderer_, *textures_, image, vertices, screen_)) return;
    SDL_RenderGeometry(renderer_, textures_->Get(image), vertices, 4, kQuadIndices, 6);
}

}  // namespace engine::ui
