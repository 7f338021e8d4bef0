// The frame: clear, cameras by depth, renderers by sorting layer and order, present.
#include "engine/render/RenderModule.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/ViewCover.h"

namespace engine::render {
namespace {

// Builds each frame from the components active at that moment. Cameras with a texture are drawn
// first and the others set aside for the screen; while a ViewCover is active, those go through a
// picture that is redrawn only when it no longer matches. Every camera ends in DrawCamera, which
// filters and sorts the drawables anew. All steps share one SDL renderer and its current target,
// so each step sets the target it needs before drawing.
template <typename T>
std::vector<T*> ActiveOfType(Engine& engine) {
    auto found = engine.FindObjectsOfType<T>();
    std::erase_if(found, [](const T* c) { return !c->isActiveAndEnabled(); });
    return found;
}

// A sorting layer for which no order is found sorts as order 0.
int LayerOrder(const Drawable& d) { return SortingLayers::OrderOf(d.sortingLayer()).value_or(0); }

}  // namespace

void RenderModule::Render(Engine& engine) {
    DrawFrame(engine);
    target_.Present();
}

void RenderModule::DrawFrame(Engine& engine) {
    SDL_Renderer* r = target_.renderer();
    SDL_SetRenderTarget(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_Point screen{0, 0};
    SDL_GetRendererOutputSize(r, &screen.x, &screen.y);
    auto cameras = ActiveOfType<Camera>(engine);
    std::ranges::stable_sort(cameras, {}, &Camera::depth);
    std::vector<const Camera*> onScreen;
    for (const Camera* camera : cameras) {
        // Texture cameras draw before every screen camera, whatever their depths: one at depth 10
        // still precedes a screen camera at depth 0, which can then show this frame's texture.
        if (camera->targetTexture())
            DrawCamera(engine, *camera, nullptr);
        else
            onScreen.push_back(camera);
    }
    DrawScreenCameras(engine, onScreen, screen);
    // With no screen camera the target may still be a camera's texture, and the overlays would
    // paint into that.
    SDL_SetRenderTarget(r, nullptr);
    for (const auto& overlay : overlays_)
        Guard("overlay", [&] { overlay->Paint(engine, r, textures_, screen); });
    // A clip rectangle left set by an overlay would cut off later drawing.
    SDL_RenderSetClipRect(r, nullptr);
    textures_.DropUnused();
}

void RenderModule::DrawScreenCameras(Engine& engine, const std::vector<const Camera*>& cameras,
                                     SDL_Point screen) {
    SDL_Renderer* r = target_.renderer();
    if (ActiveOfType<ViewCover>(engine).empty()) {
        still_.Drop();
        for (const Camera* camera : cameras) DrawCamera(engine, *camera, nullptr);
        return;
    }
    const double time = engine.clock().time;
    if (!still_.Shows(cameras, screen, time)) {
        SDL_Texture* picture = still_.Begin(r, cameras, screen, time);
        // Without a picture the cameras below get null and draw straight to the screen.
        if (picture) {
            SDL_SetRenderTarget(r, picture);
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
        }
        for (const Camera* camera : cameras) DrawCamera(engine, *camera, picture);
    }
    // Drawing the cameras leaves the picture as the target; it must be the screen again before the
    // picture is shown on it.
    SDL_SetRenderTarget(r, nullptr);
    still_.Show(r);
}

void RenderModule::DrawCamera(Engine& engine, const Camera& camera, SDL_Texture* screenTexture) {
    SDL_Renderer* r = target_.renderer();
    RenderTexture* texture = camera.targetTexture().get();
    if (SDL_SetRenderTarget(r, texture ? textures_.TargetFor(*texture) : screenTexture) != 0) {
        Log::Error(std::string("Camera cannot draw into its texture: ") + SDL_GetError());
        return;
    }
    // Asked after the target is set, because SDL then reports the size of that target, which may
    // differ from the window's.
    SDL_Point screen{0, 0};
    SDL_GetRendererOutputSize(r, &screen.x, &screen.y);
    if (camera.clear() == CameraClear::SolidColor) {
        const SDL_Color bg = camera.background().ToSdl();
        SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, bg.a);
        SDL_RenderClear(r);
    }
    // FindObjectsOfType lists components in creation order; the stable sort keeps it for ties.
    // Each drawable's layer order is looked up once, not at every comparison.
    struct Ordered {
        int layer;
        int order;
        Drawable* drawable;
    };
    std::vector<Ordered> drawables;
    // The object's layer is a bit number in the mask: layer 3 is seen when the mask contains 8.
    for (Drawable* d : ActiveOfType<Drawable>(engine))
        if ((camera.cullingMask() & (1 << d->gameObject().layer())) != 0)
            drawables.push_back({LayerOrder(*d), d->sortingOrder(), d});
    std::ranges::stable_sort(drawables, [](const Ordered& a, const Ordered& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });
    DrawContext context(r, textures_, camera, screen);
    for (const Ordered& item : drawables) {
        Drawable* d = item.drawable;
        Guard([d] { return d->TypeName() + ".Draw"; }, [&] { d->Draw(context, d->RenderMatrix()); });
    }
    // The pixels are read while the texture is still the target, since SDL reads from the current
    // one.
    if (texture) {
        Image& pixels = texture->MutablePixels();
        SDL_Surface* s = pixels.surface();
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch);
        pixels.MarkChanged();
    }
}

}  // namespace engine::render
