// A headless engine with an off-screen target 200×100 and a camera showing 1 world unit as
// 100 pixels (orthographic, black background), plus helpers to place shapes and read pixels.
#pragma once

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Shapes.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/HeadlessEngine.h"

namespace engine::render {

inline constexpr Color kRed = Color::FromBytes(255, 0, 0);
inline constexpr Color kBlue = Color::FromBytes(0, 0, 255);
inline constexpr Color kWhite = Color::FromBytes(255, 255, 255);

class RenderFixture : public test_support::HeadlessEngineTest {
protected:
    RenderFixture() {
        Camera& cam = engine().CreateObject("Camera").AddComponent<Camera>();
        cam.SetProjection(Projection::Orthographic);
        cam.SetOrthographicSize(0.5f);
        cam.SetBackground(Color::FromBytes(0, 0, 0));
        camera_ = &cam;
    }

    /// A square sprite `pixels` wide in `color` at (x, y).
    SpriteRenderer& Square(Color color, float x = 0.0f, float y = 0.0f, int pixels = 40) {
        auto& object = engine().CreateObject("Square");
        object.transform().SetPosition({x, y, 0.0f});
        auto& sprite = object.AddComponent<SpriteRenderer>();
        sprite.SetSprite(MakeSprite(RoundedRectangle(pixels, pixels, 0.0f, color)));
        return sprite;
    }

    /// Draws a frame and returns the pixel at (x, y), y down.
    SDL_Color Frame(int x, int y) {
        module_.DrawFrame(engine());
        return ReadPixels(target_.renderer()).PixelAt(x, y);
    }

    OffscreenTarget target_{200, 100};
    RenderModule module_{target_};
    Camera* camera_ = nullptr;
};

inline bool Same(SDL_Color a, SDL_Color b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

}  // namespace engine::render
