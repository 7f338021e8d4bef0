// The kept picture under a cover.
#include "engine/render/StillView.h"

namespace engine::render {

// Keeps a picture in a target texture with a record of the camera values, screen size and time
// behind it. When Shows says the record no longer matches, the caller takes the texture from
// Begin, draws the cameras into it, and Show copies it out.
std::vector<StillView::Shot> StillView::ShotsOf(const std::vector<const Camera*>& cameras) {
    std::vector<Shot> shots;
    for (const Camera* c : cameras)
        shots.push_back({c, c->transform().position(), c->projection(), c->fieldOfView(),
                         c->orthographicSize(), c->clear(), c->background(), c->cullingMask()});
    return shots;
}

bool StillView::Shows(const std::vector<const Camera*>& cameras, SDL_Point screen,
                      double time) const {
    // Values are compared exactly and in camera order, so the same cameras in another order count
    // as a change.
    return texture_ && size_.x == screen.x && size_.y == screen.y && time_ == time &&
           shots_ == ShotsOf(cameras);
}

SDL_Texture* StillView::Begin(SDL_Renderer* renderer, const std::vector<const Camera*>& cameras,
                              SDL_Point screen, double time) {
    if (!texture_ || size_.x != screen.x || size_.y != screen.y) {
        Drop();
        texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                     screen.x, screen.y);
        // Drop has already cleared the size and shots, so Shows stays false and a later Begin
        // tries again.
        if (!texture_) return nullptr;
        // The picture replaces the screen's pixels; the cameras' own blending is inside it.
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        size_ = screen;
    }
    // Recorded before the caller draws: from here Shows answers true for these inputs, so the
    // drawing has to follow.
    shots_ = ShotsOf(cameras);
    time_ = time;
    return texture_;
}

void StillView::Show(SDL_Renderer* renderer) const {
    if (texture_) SDL_RenderCopy(renderer, texture_, nullptr, nullptr);
}

void StillView::Drop() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    size_ = {0, 0};
    shots_.clear();
}

}  // namespace engine::render
