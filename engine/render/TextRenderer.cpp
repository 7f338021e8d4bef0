// Text drawing through the shared text cache.
#include "engine/render/TextRenderer.h"

#include <cmath>
#include <stdexcept>

#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextCache.h"

namespace engine::render {

// Draws text from a shaped image that is fetched on demand and held until something it depends on
// changes. The setters compare the new value with the old and drop the image on a difference;
// Shaped fetches the next one when Draw or PreferredSize needs it, so several changes in a row
// cost one fetch.
void TextRenderer::SetText(std::string text) {
    if (text != text_) shaped_.reset();
    text_ = std::move(text);
}

void TextRenderer::SetFontSize(int pixels) {
    if (pixels <= 0) throw std::invalid_argument("font size must be positive");
    if (pixels != fontSize_) shaped_.reset();
    fontSize_ = pixels;
}

void TextRenderer::SetColor(Color c) {
    // The shaped image holds 8-bit channels; changes below that precision keep it.
    const SDL_Color now = color_.ToSdl(), next = c.ToSdl();
    if (now.r != next.r || now.g != next.g || now.b != next.b || now.a != next.a) shaped_.reset();
    color_ = c;
}

void TextRenderer::SetBoxWidth(float width) {
    if (width != boxWidth_) shaped_.reset();
    boxWidth_ = std::max(width, 0.0f);
}

void TextRenderer::SetAlignment(text::TextAlignment alignment) {
    if (alignment != layout_.alignment) shaped_.reset();
    layout_.alignment = alignment;
}

void TextRenderer::SetDirection(text::ParagraphDirection direction) {
    if (direction != layout_.direction) shaped_.reset();
    layout_.direction = direction;
}

void TextRenderer::SetPixelsPerUnit(float ppu) {
    if (!(ppu > 0.0f)) throw std::invalid_argument("pixels per unit must be positive");
    // The scale takes part in shaping, because it turns the box width into pixels.
    if (ppu != pixelsPerUnit_) shaped_.reset();
    pixelsPerUnit_ = ppu;
}

const render::Image& TextRenderer::Shaped() {
    if (!shaped_) {
        text::LayoutOptions options = layout_;
        // The box is in world units and the layout in pixels: 2.5 units at 100 pixels per unit
        // give 250.
        options.maxWidth = static_cast<int>(std::lround(boxWidth_ * pixelsPerUnit_));
        shaped_ = text::TextCache::Shared().Get(
            {text_, &text::FontProvider::Default().At(fontSize_), color_.ToSdl(), options});
    }
    return *shaped_;
}

Vector2 TextRenderer::PreferredSize() {
    const render::Image& image = Shaped();
    return {image.width() / pixelsPerUnit_, image.height() / pixelsPerUnit_};
}

void TextRenderer::Draw(DrawContext& context, const Matrix2D& world) {
    // Returns before Shaped, so empty text is never shaped for drawing.
    if (text_.empty()) return;
    // The text colour is already in the shaped image, so only the opacity is applied here.
    context.DrawImage(Shaped(), PivotQuad(world, PreferredSize(), pivot_),
                      Color{}.Faded(opacity()));
}

}  // namespace engine::render
