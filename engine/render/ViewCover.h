// A marker for a full-screen element that covers the world (the dimmer under a menu): while
// one is active and enabled, the renderer draws the cameras' picture of the screen once and
// shows that picture again each frame while game time stands still, until a camera moves or
// changes, the screen size changes or the cover goes. Cameras drawing into textures keep
// drawing; things moving on real time behind a cover hold still.
#pragma once

#include "engine/core/Component.h"

namespace engine::render {

class ViewCover : public Component {};

}  // namespace engine::render
