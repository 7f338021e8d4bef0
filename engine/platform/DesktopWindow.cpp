// SDL window, renderer and event pump.
#include "engine/platform/DesktopWindow.h"

#include <cstdlib>

#include "engine/core/Engine.h"

namespace engine::platform {

DesktopWindow::~DesktopWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool DesktopWindow::Open(const std::string& title, int width, int height, bool vSync, bool neverSleep) {
    // Without a display SDL falls back to its off-screen driver, which would run an invisible
    // "window"; that is a failed start unless someone asked for such a driver on purpose.
    const bool driverChosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
    if (!driverChosen && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        error_ = "no display found";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = SDL_GetError();
        return false;
    }
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!driverChosen && (driver == "offscreen" || driver == "dummy")) {
        error_ = "no display found";
        return false;
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error_ = SDL_GetError();
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, vSync ? "1" : "0");
    // SDL's software renderer, as headless runs draw, showing its picture through the window
    // system's own copy rather than a GL texture: the drawing is built on the software
    // renderer's rect copies (resized copies, tiles, the still view), and GL without a GPU
    // (Mesa's, under Xvfb or a remote display) adds some 70 MB and no speed. SDL_RENDER_DRIVER
    // and SDL_FRAMEBUFFER_ACCELERATION in the environment choose otherwise.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    renderer_ = SDL_CreateRenderer(window_, -1, vSync ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (!renderer_) {
        error_ = SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (neverSleep) SDL_DisableScreenSaver();
    return true;
}

void DesktopWindow::HandleWindowEvent(Engine& engine, const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            engine.SetApplicationFocused(false);
            engine.SetApplicationPaused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            engine.SetApplicationFocused(true);
            engine.SetApplicationPaused(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED: engine.SetApplicationPaused(true); break;
        case SDL_WINDOWEVENT_RESTORED: engine.SetApplicationPaused(false); break;
        default: break;
    }
}

void DesktopWindow::BeginFrame(Engine& engine) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) engine.Quit();
        if (event.type == SDL_WINDOWEVENT) HandleWindowEvent(engine, event.window);
        eventReceived_.Invoke(event);
    }
}

}  // namespace engine::platform
