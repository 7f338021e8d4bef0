// Wheel contacts and splashes.
#include "driving/car/Wheel.h"

#include <optional>
#include <string>

#include "driving/car/Car.h"
#include "driving/car/CarSoundSystem.h"
#include "driving/car/CheckOnGroud.h"
#include "driving/level/DrivingLayers.h"
#include "driving/run/LevelHandler.h"
#include "engine/physics/Collision2D.h"

namespace {

/// Wheel spin below which no splash flies, degrees a second.
constexpr float kSplashSpin = 5.0f;

// The splash for one kind of ground; a null splash means that the ground throws none.
struct SplashChoice {
    engine::GameObject* splash;
    std::optional<engine::render::Color> color;  ///< none keeps the splash's own colour
};

}  // namespace

// The car is expected on the direct parent. Without one the wheel still counts contacts, but makes
// no landing sound and no splash.
void Wheel::Awake() {
    _tireRB = GetComponent<engine::Rigidbody2D>();
    if (engine::Transform* parent = transform().parent())
        carCS = parent->gameObject().GetComponent<Car>();
}

void Wheel::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!LevelHandler::Instance) return;
    // Tested before the layer, so a hard hit on something other than ground sounds too. The
    // vertical speed must exceed 5; exactly 5 is silent.
    if (collision.relativeVelocity.y > 5.0f && carCS)
        if (CarSoundSystem* sounds = carCS->soundSystem()) sounds->PlaySound("Tire");
    if (!DrivingLayers::IsGroundLayer(collision.otherLayer)) return;
    // Two counts are kept: the wheel's own decides on the splash, the car's shared one on air
    // time.
    ++_selfOnGround;
    if (_chechOnGroud) _chechOnGroud->AddOnGround();
    if (_failTire) {
        // Placed before it is switched on, so the puff appears at the wheel and not at its last
        // spot.
        _failTire->transform().SetPosition(transform().position());
        _failTire->SetActive(true);
    }
    // The old splash must stop before its references are dropped; afterwards nothing here could
    // reach it and it would go on emitting.
    StopSplash();
    _splash.Reset();
    _splashParticles.Reset();

    const std::string tag = collision.otherObject ? collision.otherObject->tag() : std::string();
    SplashChoice choice{nullptr, std::nullopt};
    if (tag == "FarmGround")
        choice = {_dustBoxBad.Get(), _farmColor};
    else if (tag == "JungelGround")
        choice = {_mudBoxBad.Get(), _jungelColor};
    else if (tag == "CityGround")
        choice = {_asphaltBoxBad.Get(), std::nullopt};
    else if (tag == "DesertGround")
        choice = {_dustBoxBad.Get(), _desertColor};
    else if (tag == "MountainGround")
        choice = {_dustBoxBad.Get(), _mountainColor};
    else if (tag == "BeachGround")
        choice = {_dustBoxBad.Get(), _beachColor};
    // Ground of another kind, or an unset splash object, leaves the wheel without a splash, and
    // Update then returns at once.
    if (!choice.splash) return;
    _splash = choice.splash;
    _splashParticles = choice.splash->GetComponent<engine::render::ParticleSystem>();
    if (_splashParticles && choice.color) _splashParticles->settings().startColor = *choice.color;
}

// Takes back what a ground contact added to both counts. The splash choice stays, and Update stops
// it once no contact is left.
void Wheel::OnCollisionExit2D(const engine::Collision2D& collision) {
    if (!DrivingLayers::IsGroundLayer(collision.otherLayer)) return;
    --_selfOnGround;
    if (_chechOnGroud) _chechOnGroud->MineOnGround();
}

void Wheel::Update() {
    if (!_splash) return;
    // The splash needs ground under this wheel and a running motor; a car that merely rolls throws
    // nothing.
    if (_selfOnGround <= 0 || !carCS || !carCS->isUseMotor()) {
        StopSplash();
        return;
    }
    const float spin = _tireRB ? _tireRB->angularVelocity() : 0.0f;
    // Slow spin in either direction counts as standing: 4 and -4 stop the splash, 5 and -5 let it
    // fly.
    if (spin > -kSplashSpin && spin < kSplashSpin) {
        StopSplash();
        return;
    }
    if (!_splash->activeSelf()) {
        _splash->SetActive(true);
        if (_splashParticles) _splashParticles->SetEmitting(true);
    }
    // Mirrors the splash by the direction of spin: a positive spin flips x to -1, a negative one
    // keeps it at 1.
    _scale.x = spin > 0.0f ? -1.0f : 1.0f;
    _splash->transform().SetPosition(transform().position());
    _splash->transform().SetLocalScale(_scale);
}

void Wheel::StopSplash() {
    if (_splashParticles) _splashParticles->SetEmitting(false);
}
