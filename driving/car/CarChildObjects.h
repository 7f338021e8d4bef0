// A breakable body part (door, bumper, light, glass, roof): ground impacts wear it down until
// it breaks off and falls free.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"

class CarChildObjects : public engine::Component {
public:
    /// The part's strength.
    int breakForce = 100;
    std::string _collisionSoundName;
    std::string _breakSoundName;
    /// Scale from contact impulse (N·s) to damage.
    float damageFactor = 0.01f;
    /// Softness of a fixed mount, Hz (0 rigid); the engine's fixed joint keeps it unreadable,
    /// so the part keeps its own copy.
    float mountFrequency = 0.0f;
    float mountDampingRatio = 0.0f;

    const std::string& CollisionSoundName() const { return _collisionSoundName; }
    const std::string& BreakSoundName() const { return _breakSoundName; }
    bool isBreak() const { return _isBreak; }
    /// Strength left.
    float variableBrackForce() const { return _variableBrackForce; }
    engine::Joint2D* joint() const { return _joint2D.Get(); }

    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;

    /// Breaks the part off with a push (a force before mass, N/kg).
    void breakk(engine::Vector2 push);

private:
    void SoftenFixedMount();
    void PlayPartSound(const std::string& name) const;

    float _variableBrackForce = 0.0f;
    engine::Ref<engine::Joint2D> _joint2D;
    bool _isFixedMount = false;
    bool _isBreak = false;
    engine::Ref<engine::Rigidbody2D> _rb;
    engine::Ref<engine::GameObject> _lastCollisionObject;
    double _lastCollisionTime = 0.0;
};
