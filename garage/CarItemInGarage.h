// One showroom stage: a car on a floor of its own, far from the others, with the drivers seated
// in it on demand and a camera that draws the car into the stage's picture, with or without the
// driver.
#pragma once

#include <map>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Templates.h"
#include "engine/render/RenderTexture.h"

class Car;
class Character;
namespace engine::render {
class Camera;
}

class CarItemInGarage : public engine::Component {
public:
    /// Half the picture's height in world units is at most its height in pixels over this.
    static constexpr float kPixelsPerHalfUnit = 270.0f;

    engine::Ref<Car> car;

    /// Builds the stage's camera (it draws nothing until a picture is given).
    void Awake() override;
    /// Keeps the car where it stands: it may bounce, never roll away.
    void FixedUpdate() override;

    /// Hides every driver, then seats the one built from `driver` (made once per driver id).
    void SetDriver(int driverId, const engine::Template& driver);
    void RemoveDriver();
    /// After `delay` seconds of real time, draws the car with the driver or without.
    void ChangeCamera(bool withDriver, double delay);
    /// Live, the camera draws every frame (the car shown); otherwise it keeps drawing for a
    /// moment, until the car has settled, and the picture then stays as it was drawn.
    void SetLive(bool live);
    /// The picture the camera draws into; the camera never shows less than it holds.
    void SetTragetTextureToCameras(std::shared_ptr<engine::render::RenderTexture> texture);
    bool showsDriver() const { return _withDriver; }
    /// The driver seated, or null.
    Character* seatedDriver() const;

private:
    void ApplyCameraMask();

    engine::Ref<engine::render::Camera> _camera;
    std::map<int, engine::Ref<Character>> _drivers;
    int _seated = -1;
    bool _withDriver = false;
    engine::RoutineHandle _cameraChange;
    engine::RoutineHandle _still;
};
