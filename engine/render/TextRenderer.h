// Draws shaped text (Persian, Latin, digits) as a world-space quad; the shaped image comes from
// the shared text cache and is fetched again only when something about the text changes.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Color.h"
#include "engine/render/Drawable.h"
#include "engine/text/TextLayout.h"

namespace engine::text {
class FontProvider;
}

namespace engine::render {

class TextRenderer : public Drawable {
public:
    /// UTF-8 in logical (typing) order.
    const std::string& text() const { return text_; }
    void SetText(std::string text);
    /// Pixels to the em in the shaped image; throws std::invalid_argument unless positive.
    int fontSize() const { return fontSize_; }
    void SetFontSize(int pixels);
    Color color() const { return color_; }
    void SetColor(Color c);
    /// Box width in world units to break lines at; 0 keeps paragraphs on one line.
    float boxWidth() const { return boxWidth_; }
    void SetBoxWidth(float width);
    text::TextAlignment alignment() const { return layout_.alignment; }
    void SetAlignment(text::TextAlignment alignment);
    text::ParagraphDirection direction() const { return layout_.direction; }
    void SetDirection(text::ParagraphDirection direction);
    /// Shaped-image pixels per world unit; throws std::invalid_argument unless positive.
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    void SetPixelsPerUnit(float ppu);
    /// 0..1 from the left and from the bottom of the text box.
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot) { pivot_ = pivot; }

    /// The size the text takes, world units: what a box must be to fit it.
    Vector2 PreferredSize();

    void Draw(DrawContext& context, const Matrix2D& world) override;

private:
    const render::Image& Shaped();

    std::string text_;
    int fontSize_ = 32;
    Color color_;
    float boxWidth_ = 0.0f;
    float pixelsPerUnit_ = 100.0f;
    Vector2 pivot_{0.5f, 0.5f};
    text::LayoutOptions layout_;
    std::shared_ptr<const render::Image> shaped_;
};

}  // namespace engine::render
