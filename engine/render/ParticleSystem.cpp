// Particle emission, ageing and drawing.
#include "engine/render/ParticleSystem.h"

#include <cmath>
#include <numbers>

#include "engine/render/SpriteRenderer.h"
#include "engine/time/Clock.h"

namespace engine::render {

// Emits particles, moves and ages them, and draws them as squares or sprites. Step advances and
// removes particles before it emits, so newborns start at age 0 and first move in the next step.
// Burst and the steady rate both go through Emit, which enforces maxParticles. Positions are
// stored in world space, so live particles do not follow the emitter.
void ParticleSystem::Burst(int count) {
    for (int i = 0; i < count; ++i) Emit();
}

void ParticleSystem::Emit() {
    if (static_cast<int>(particles_.size()) >= settings_.maxParticles) return;
    std::uniform_real_distribution<float> cone(-0.5f, 0.5f);
    // With rotation 0, direction 90 and spread 30, the angle falls between 75 and 105 degrees.
    const float degrees =
        transform().rotation() + settings_.direction + cone(random_) * settings_.spread;
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const Vector3 origin = RenderMatrix().Apply({});
    particles_.push_back(
        {{origin.x, origin.y},
         {std::cos(radians) * settings_.speed, std::sin(radians) * settings_.speed}});
}

void ParticleSystem::Update() {
    Step(Time::deltaTime());
    if (stopAction_ == ParticleStopAction::Disable && !emitting_ && particles_.empty())
        gameObject().SetActive(false);
}

void ParticleSystem::Step(float seconds) {
    for (Particle& p : particles_) {
        p.age += seconds;
        p.position = p.position + p.velocity * seconds;
    }
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= settings_.lifetime; });
    if (!emitting_) return;
    // The remainder carries over: a rate of 10 over 0.25 seconds owes 2.5, so two are due now and
    // 0.5 waits for the next step.
    owed_ += settings_.rate * seconds;
    for (; owed_ >= 1.0f; owed_ -= 1.0f) Emit();
}

void ParticleSystem::Draw(DrawContext& context, const Matrix2D& world) {
    const float z = world.z;
    for (const Particle& p : particles_) {
        // Avoids dividing by a zero lifetime; such a particle is drawn in its end state.
        const float t = settings_.lifetime > 0.0f ? p.age / settings_.lifetime : 1.0f;
        const float size = settings_.startSize + (settings_.endSize - settings_.startSize) * t;
        const Color color =
            Color::Lerp(settings_.startColor, settings_.endColor, t).Faded(opacity());
        const Matrix2D at = Matrix2D::Compose({p.position.x, p.position.y, z}, 0.0f, {1, 1, 1});
        const Quad quad = PivotQuad(at, {size, size}, {0.5f, 0.5f});
        if (sprite_) {
            context.DrawImage(sprite_->image(), quad, color);
        } else {
            static constexpr int kSquare[6] = {0, 1, 2, 0, 2, 3};
            context.FillTriangles(quad, kSquare, color);
        }
    }
}

}  // namespace engine::render
