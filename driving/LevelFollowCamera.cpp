// The following camera.
#include "driving/LevelFollowCamera.h"

#include "driving/Car.h"
#include "driving/LevelHandler.h"
#include "engine/render/PoseSource.h"

void LevelFollowCamera::LateUpdate() {
    if (!LevelHandler::Instance || !LevelHandler::Instance->carCS) return;
    const Car& car = *LevelHandler::Instance->carCS;
    // Follow the drawn pose, not the last physics step, or the car would judder on screen.
    engine::Vector3 target = car.transform().position();
    if (const auto* pose = car.GetComponent<engine::render::PoseSource>()) {
        const engine::render::Pose2D drawn = pose->RenderPose();
        target = {drawn.position.x, drawn.position.y, 0.0f};
    }
    transform().SetPosition(target + offset);
}
