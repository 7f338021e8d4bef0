// The desktop window: an SDL window and renderer, its events turned into engine calls (close
// quits, focus loss and minimising pause the application) and handed on to whoever listens.
// It is the render target the render module draws into.
#pragma once

#include <SDL.h>

#include <string>

#include "engine/core/EngineModule.h"
#include "engine/core/Event.h"
#include "engine/render/RenderTarget.h"

namespace engine::platform {

class DesktopWindow final : public EngineModule, public render::RenderTarget {
public:
    DesktopWindow() = default;
    ~DesktopWindow() override;
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    /// Opens the window; on failure returns false and error() says why.
    bool Open(const std::string& title, int width, int height, bool vSync, bool neverSleep);
    const std::string& error() const { return error_; }

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const override { return renderer_; }
    void Present() override { SDL_RenderPresent(renderer_); }
    /// Every SDL event, after the window has handled it.
    Event<const SDL_Event&>& eventReceived() { return eventReceived_; }

    void BeginFrame(Engine& engine) override;

private:
    void HandleWindowEvent(Engine& engine, const SDL_WindowEvent& e);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string error_;
    Event<const SDL_Event&> eventReceived_;
};

}  // namespace engine::platform
