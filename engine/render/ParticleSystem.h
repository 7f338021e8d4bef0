// A simple particle emitter on game time: a steady rate and bursts, particles that fly in a
// cone, grow or shrink and change colour over their life. Drawn as squares or with a sprite.
#pragma once

#include <memory>
#include <random>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/render/Color.h"
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

namespace engine::render {

struct ParticleSettings {
    float rate = 10.0f;          ///< particles a second while emitting
    float lifetime = 1.0f;       ///< seconds each particle lives
    float speed = 1.0f;          ///< world units a second
    float direction = 90.0f;     ///< degrees from +x, in the emitter's space
    float spread = 30.0f;        ///< full cone angle, degrees
    float startSize = 0.2f;      ///< world units across at birth
    float endSize = 0.0f;        ///< world units across at death
    Color startColor;            ///< colour at birth
    Color endColor{1, 1, 1, 0};  ///< colour at death
    int maxParticles = 500;      ///< births beyond this many live particles are skipped
};

/// What an emitter does once its steady rate is off and its last particle has died.
enum class ParticleStopAction {
    None,
    /// Switches its object off, so that whoever started it can start it again by switching the
    /// object on.
    Disable,
};

class ParticleSystem : public Drawable {
public:
    ParticleSettings& settings() { return settings_; }
    /// Particles are drawn with this sprite tinted, or as plain squares without one.
    void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
    /// Whether the steady rate runs; bursts work either way.
    bool emitting() const { return emitting_; }
    void SetEmitting(bool on) { emitting_ = on; }
    /// Emits `count` particles at once.
    void Burst(int count);
    std::size_t liveCount() const { return particles_.size(); }
    void SetStopAction(ParticleStopAction action) { stopAction_ = action; }
    /// Makes the random directions repeatable.
    void Seed(unsigned seed) { random_.seed(seed); }

    void Update() override;
    void Draw(DrawContext& context, const Matrix2D& world) override;

private:
    struct Particle {
        Vector2 position;  // world units
        Vector2 velocity;  // world units a second
        float age = 0.0f;  // seconds
    };
    void Emit();
    /// Advances every particle by `seconds` of game time.
    void Step(float seconds);

    ParticleSettings settings_;
    std::shared_ptr<const Sprite> sprite_;
    bool emitting_ = true;
    ParticleStopAction stopAction_ = ParticleStopAction::None;
    float owed_ = 0.0f;  // fraction of a particle the rate has accrued
    std::vector<Particle> particles_;
    std::mt19937 random_{1};
};

}  // namespace engine::render
