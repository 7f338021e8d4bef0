// The cameras' picture of the screen kept in a texture while a ViewCover stands over it, with
// what it was drawn from (the cameras, the screen size and the game time), so it is drawn again
// only when one of those changes.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/core/Vector.h"
#include "engine/render/Camera.h"

namespace engine::render {

class StillView {
public:
    StillView() = default;
    ~StillView() { Drop(); }
    StillView(const StillView&) = delete;
    StillView& operator=(const StillView&) = delete;

    /// Whether the kept picture shows what `cameras` see on a `screen`-sized output at game time
    /// `time`.
    bool Shows(const std::vector<const Camera*>& cameras, SDL_Point screen, double time) const;
    /// A texture of `screen` size to draw the picture of `cameras` into; null if SDL cannot make
    /// one (the frame is then drawn as usual).
    SDL_Texture* Begin(SDL_Renderer* renderer, const std::vector<const Camera*>& cameras,
                       SDL_Point screen, double time);
    /// Copies the kept picture onto the screen.
    void Show(SDL_Renderer* renderer) const;
    /// Frees the picture.
    void Drop();

private:
    /// What one camera's part of the picture depends on.
    struct Shot {
        const Camera* camera = nullptr;
        Vector3 position;
        Projection projection = Projection::Perspective;
        float fieldOfView = 0.0f, orthographicSize = 0.0f;
        CameraClear clear = CameraClear::SolidColor;
        Color background;
        int cullingMask = 0;
        bool operator==(const Shot&) const = default;
    };
    static std::vector<Shot> ShotsOf(const std::vector<const Camera*>& cameras);

    SDL_Texture* texture_ = nullptr;
    SDL_Point size_{0, 0};
    std::vector<Shot> shots_;
    double time_ = 0.0;
};

}  // namespace engine::render
