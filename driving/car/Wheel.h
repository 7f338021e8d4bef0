// One wheel of a car: counts its ground contacts into the car's sensor, plays the landing
// sound and drives the splash thrown up by the tire, tinted per kind of ground.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Color.h"
#include "engine/render/ParticleSystem.h"

class Car;
class CheckOnGroud;

class Wheel : public engine::Component {
public:
    engine::Ref<CheckOnGroud> _chechOnGroud;
    engine::Ref<engine::GameObject> _mudBoxBad;
    engine::Ref<engine::GameObject> _asphaltBoxBad;
    engine::Ref<engine::GameObject> _dustBoxBad;
    /// The landing puff; may be absent.
    engine::Ref<engine::GameObject> _failTire;
    engine::render::Color _desertColor;
    engine::render::Color _farmColor;
    engine::render::Color _jungelColor;
    engine::render::Color _mountainColor;
    engine::render::Color _beachColor;

    void Awake() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;

private:
    void StopSplash();

    int _selfOnGround = 0;
    engine::Ref<engine::GameObject> _splash;
    engine::Ref<engine::render::ParticleSystem> _splashParticles;
    engine::Ref<engine::Rigidbody2D> _tireRB;
    engine::Ref<Car> carCS;
    engine::Vector3 _scale{1.0f, 1.0f, 1.0f};
};
