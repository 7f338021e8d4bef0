// Draws the UI's frame (the draw list of every canvas) over the cameras' picture: solid rects,
// named sprites, numbered textures and shaped text, each clipped by its mask.
#pragma once

#include "engine/render/Image.h"
#include "engine/render/OverlayPainter.h"
#include "engine/ui/UiDrawList.h"

namespace engine::ui {

class UiPainter final : public render::OverlayPainter {
public:
    void Paint(Engine& engine, SDL_Renderer* renderer, render::TextureCache& textures,
               SDL_Point screen) override;

private:
    void PaintItem(const UiDrawItem& item);
    /// Fills an upright solid rect on whole pixels with the rect filler, which colours the same
    /// pixels as textured triangles do there at a fraction of the cost; false for any other.
    bool FillWholePixels(const UiDrawItem& item);
    void PaintText(const UiDrawItem& item);
    void PaintImage(const render::Image& image, const std::array<Vector2, 4>& corners, Color tint,
                    const Rect& uv);

    SDL_Renderer* renderer_ = nullptr;
    render::TextureCache* textures_ = nullptr;
    SDL_Point screen_{0, 0};
};

}  // namespace engine::ui
