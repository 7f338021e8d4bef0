// The emission ramp.
#include "menus/ParticleEmissionController.h"

#include <algorithm>

#include "engine/time/Clock.h"

namespace {
// Resets the emitter to this rate on each enable, then adds speedForAdd per second, capped at
// targetEmeission. With the defaults, going from 1 to 100 at 20 a second takes about 4.95 seconds.
constexpr float kStartRate = 1;
}  // namespace

void ParticleEmissionController::Awake() {
    _particles = GetComponent<engine::render::ParticleSystem>();
}

void ParticleEmissionController::OnEnable() {
    if (_particles) _particles->settings().rate = kStartRate;
    hasInitialized = false;
}

// The first frame that finds the target reached sets hasInitialized, and the rate is then left
// alone until the next enable.
void ParticleEmissionController::Update() {
    if (hasInitialized || !_particles) return;
    float& rate = _particles->settings().rate;
    if (rate < targetEmeission)
        rate = std::min(targetEmeission, rate + speedForAdd * engine::Time::deltaTime());
    else
        hasInitialized = true;
}
