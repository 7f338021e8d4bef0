// The showroom stage.
#include "garage/CarItemInGarage.h"

#include <algorithm>

#include "driving/car/Car.h"
#include "driving/car/Character.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/render/Camera.h"

namespace {

/// How far the camera stands in front of the stage.
constexpr float kCameraZ = -10.0f;
/// Real seconds a stage not shown keeps drawing, long enough for its car to settle.
constexpr double kSettleSeconds = 0.5;
/// The camera looks a little above the car's body, where the whole car with its roof shows.
constexpr float kCameraHeight = 0.2f;

}  // namespace

// The camera is a child of the stage, so it moves with it. It stays off until a target texture is
// set.
void CarItemInGarage::Awake() {
    engine::GameObject& view = engine().CreateObject("Stage camera", &transform());
    view.transform().SetLocalPosition({0.0f, kCameraHeight, kCameraZ});
    _camera = &view.AddComponent<engine::render::Camera>();
    _camera->SetProjection(engine::render::Projection::Orthographic);
    // A clear picture: the car list draws the car over its own cell.
    _camera->SetBackground(engine::render::Color{0, 0, 0, 0});
    _camera->SetEnabled(false);
    ApplyCameraMask();
}

// Cancels sideways motion at each physics step so the car stays in place; the vertical speed is
// kept, so it can still drop and settle.
void CarItemInGarage::FixedUpdate() {
    if (!car) return;
    engine::Rigidbody2D& body = car->GetRigidbody();
    const engine::Vector2 v = body.velocity();
    if (v.x != 0.0f) body.SetVelocity({0.0f, v.y});
}

// Each driver's model is built once, under the car, and reused by id; a model that no longer
// exists is built again and replaces its entry. The previous driver is hidden first, so an early
// return leaves nobody seated.
void CarItemInGarage::SetDriver(int driverId, const engine::Template& driver) {
    RemoveDriver();
    if (!car) return;
    auto found = _drivers.find(driverId);
    if (found == _drivers.end() || !found->second) {
        if (!driver) return;
        auto* made = engine().Instantiate(driver, &car->transform()).GetComponent<Character>();
        if (!made) return;
        car->addDriver(*made);
        found = _drivers.insert_or_assign(driverId, engine::Ref<Character>(made)).first;
    }
    found->second->gameObject().SetActive(true);
    _seated = driverId;
}

// Models are hidden, not destroyed, so SetDriver can show them again.
void CarItemInGarage::RemoveDriver() {
    for (auto& [id, model] : _drivers)
        if (model) model->gameObject().SetActive(false);
    _seated = -1;
}

Character* CarItemInGarage::seatedDriver() const {
    const auto found = _drivers.find(_seated);
    return found == _drivers.end() ? nullptr : found->second.Get();
}

// Stopping the pending change lets the latest call win. The routine takes its values as parameters
// because captures would die with the temporary lambda, before the wait ends.
void CarItemInGarage::ChangeCamera(bool withDriver, double delay) {
    StopCoroutine(_cameraChange);
    _cameraChange = StartCoroutine([](CarItemInGarage& self, bool with,
                                      double seconds) -> engine::Routine {
        co_await engine::RealSeconds{seconds};
        self._withDriver = with;
        self.ApplyCameraMask();
    }(*this, withDriver, delay));
}

// Does nothing without a target texture. Stopping the earlier timer matters: otherwise it could
// switch off a stage that has just gone live. A stage that is not live still draws for half a
// second, then keeps its last picture.
void CarItemInGarage::SetLive(bool live) {
    StopCoroutine(_still);
    if (!_camera || !_camera->targetTexture()) return;
    _camera->SetEnabled(true);
    if (live) return;
    _still = StartCoroutine([](engine::render::Camera& camera) -> engine::Routine {
        co_await engine::RealSeconds{kSettleSeconds};
        camera.SetEnabled(false);
    }(*_camera));
}

void CarItemInGarage::ApplyCameraMask() {
    if (!_camera) return;
    const int character = engine::Layers::NameToLayer("character");
    int mask = ~0;
    // Clears one bit: for layer 8 the mask becomes 0xFFFFFEFF. The sign check avoids shifting by a
    // negative number when the layer is not found.
    if (!_withDriver && character >= 0) mask &= ~(1 << character);
    _camera->SetCullingMask(mask);
}

void CarItemInGarage::SetTragetTextureToCameras(
    std::shared_ptr<engine::render::RenderTexture> texture) {
    if (!_camera) return;
    if (texture && texture->height() > 0) {
        // Caps the orthographic size, half the view's height, by the texture's height. The minimum
        // can only lower the current size, so a taller texture set later does not raise it.
        const float most = static_cast<float>(texture->height()) / kPixelsPerHalfUnit;
        _camera->SetOrthographicSize(std::min(_camera->orthographicSize(), most));
    }
    _camera->SetTargetTexture(std::move(texture));
    // Asks the camera, not `texture`, which was moved from above; a null texture therefore
    // switches the camera off.
    _camera->SetEnabled(static_cast<bool>(_camera->targetTexture()));
}
