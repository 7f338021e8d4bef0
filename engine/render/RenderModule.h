// Draws each frame into the render target the app gives it: every enabled camera in depth
// order, each drawing the renderers it sees by sorting layer, order in layer and creation order.
// Under a ViewCover the screen cameras' picture is kept and shown again (see ViewCover).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/render/OverlayPainter.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/StillView.h"
#include "engine/render/TextureCache.h"

namespace engine::render {

class Camera;

class RenderModule final : public EngineModule {
public:
    /// `target` must outlive the module.
    explicit RenderModule(RenderTarget& target) : target_(target), textures_(target.renderer()) {}

    RenderTarget& target() { return target_; }
    TextureCache& textures() { return textures_; }

    void Render(Engine& engine) override;

    /// Draws one frame now without presenting it (what Render does before presenting).
    void DrawFrame(Engine& engine);

    /// Draws `painter` over every camera each frame, after the overlays added before it.
    void AddOverlay(std::unique_ptr<OverlayPainter> painter) { overlays_.push_back(std::move(painter)); }

private:
    /// The cameras drawing to the screen; under a ViewCover their kept picture.
    void DrawScreenCameras(Engine& engine, const std::vector<const Camera*>& cameras,
                           SDL_Point screen);
    /// Draws into the camera's texture, or else `screenTexture` (null: the screen).
    void DrawCamera(Engine& engine, const Camera& camera, SDL_Texture* screenTexture);

    RenderTarget& target_;
    TextureCache textures_;
    StillView still_;
    std::vector<std::unique_ptr<OverlayPainter>> overlays_;
};

}  // namespace engine::render
