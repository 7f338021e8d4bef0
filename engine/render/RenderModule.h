// Draws each frame into the render target the app gives it: every enabled camera in depth
// order, each drawing the renderers it sees by sorting layer, order in layer and creation order.
#pragma once

#include "engine/core/EngineModule.h"
#include "engine/render/RenderTarget.h"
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

private:
    void DrawCamera(Engine& engine, const Camera& camera);

    RenderTarget& target_;
    TextureCache textures_;
};

}  // namespace engine::render
