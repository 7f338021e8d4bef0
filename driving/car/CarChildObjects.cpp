// Wear and breaking of body parts.
#include "driving/car/CarChildObjects.h"

#include <algorithm>
#include <cmath>

#include "core/LayerSorting.h"
#include "driving/car/CarSoundSystem.h"
#include "driving/level/DrivingLayers.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Joints2D.h"
#include "engine/time/Clock.h"

namespace {

/// Softening of a fixed mount per ground hit, Hz.
constexpr float kSoftenPerHit = 0.1f;
/// The softest a fixed mount gets, Hz; 0 would make it rigid again.
constexpr float kSoftestMount = 0.0001f;
/// Scraping the same ground longer than this breaks the part, seconds of real time.
constexpr double kScrapeSeconds = 2.0;

// Only the first contact counts, and the absolute value is taken because the sign of a tangent
// impulse gives just its direction. With the default factor of 0.01, an impulse of -4000 N·s gives
// 40 damage.
float Damage(const engine::Collision2D& collision, float factor) {
    return collision.contacts.empty()
               ? 0.0f
               : std::abs(collision.contacts.front().tangentImpulse) * factor;
}

// Without contacts this is the zero vector, so a part that breaks then gets no push.
engine::Vector2 Normal(const engine::Collision2D& collision) {
    return collision.contacts.empty() ? engine::Vector2{} : collision.contacts.front().normal;
}

}  // namespace

// A hinge takes precedence over a fixed joint. With neither, `_joint2D` stays null and wear still
// works on the strength alone. Wear is taken from a copy, which leaves `breakForce` at its
// configured value.
void CarChildObjects::Awake() {
    _rb = GetComponent<engine::Rigidbody2D>();
    if (auto* hinge = GetComponent<engine::HingeJoint2D>()) {
        _joint2D = hinge;
    } else if (auto* fixed = GetComponent<engine::FixedJoint2D>()) {
        _joint2D = fixed;
        _isFixedMount = true;
    }
    _variableBrackForce = static_cast<float>(breakForce);
}

// The hit is subtracted first and then compared with what is left, so a part breaks once a hit
// exceeds half its remaining strength. From 100, a hit of 40 leaves 60 and holds; a second leaves
// 20, and 40 > 20 breaks it.
void CarChildObjects::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (_isBreak || !DrivingLayers::IsGroundLayer(collision.otherLayer)) return;
    PlayPartSound(_collisionSoundName);
    _lastCollisionObject = collision.otherObject;
    _lastCollisionTime = engine::Time::unscaledTime();
    const float damage = Damage(collision, damageFactor);
    _variableBrackForce -= damage;
    SoftenFixedMount();
    if (damage > _variableBrackForce) breakk(Normal(collision) * 100.0f);
}

// Contact wears the part on each call: damage of 0.1 removes 60 strength. The time limit runs from
// the latest ground hit and applies only to the object of that hit, so touching new ground
// restarts it.
void CarChildObjects::OnCollisionStay2D(const engine::Collision2D& collision) {
    if (_isBreak || !DrivingLayers::IsGroundLayer(collision.otherLayer)) return;
    const float damage = Damage(collision, damageFactor);
    _variableBrackForce -= 600.0f * damage;
    const bool scrapedTooLong = collision.otherObject &&
                                _lastCollisionObject.Get() == collision.otherObject &&
                                engine::Time::unscaledTime() - _lastCollisionTime > kScrapeSeconds;
    if (scrapedTooLong || damage > _variableBrackForce) breakk(Normal(collision) * 200.0f);
}

// A mount whose frequency is already 0 stays rigid. Otherwise 0.25 Hz goes to 0.15, 0.05 and then
// the floor.
void CarChildObjects::SoftenFixedMount() {
    auto* mount = dynamic_cast<engine::FixedJoint2D*>(_joint2D.Get());
    if (!_isFixedMount || !mount || mountFrequency <= 0.0f) return;
    // Never below the floor: a frequency of 0 or less would read as a rigid mount again.
    mountFrequency = std::max(mountFrequency - kSoftenPerHit, kSoftestMount);
    // The engine's fixed joint takes its softness only when made, so the mount is made anew.
    engine::FixedJoint2DDef def;
    // These settings must be read before the old joint is destroyed.
    def.connectedBody = mount->connectedBody();
    def.anchor = mount->anchor();
    def.connectedAnchor = mount->connectedAnchor();
    def.enableCollision = mount->enableCollision();
    def.frequency = mountFrequency;
    def.dampingRatio = mountDampingRatio;
    mount->SetEnabled(false);
    engine().Destroy(*mount);
    // `breakk` releases the part through this reference, so it has to follow the new joint.
    _joint2D = &gameObject().AddComponent<engine::FixedJoint2D>(def);
}

void CarChildObjects::breakk(engine::Vector2 push) {
    if (_isBreak) return;
    _isBreak = true;
    gameObject().SetLayer(DrivingLayers::Layer(DrivingLayers::kFailObject));
    LayerSorting::FailCarObject(gameObject());
    // The list is taken up front because each child part detaches itself in the loop below.
    const std::vector<engine::Transform*> children = transform().children();
    transform().SetParent(nullptr, true);
    PlayPartSound(_breakSoundName);
    if (_joint2D) _joint2D->SetEnabled(false);
    // Scaling by mass gives light and heavy parts the same acceleration.
    if (_rb) _rb->AddForce(push * _rb->mass());
    // Attached parts break too, without a push of their own; the recursion passes only through
    // children that carry this component.
    for (engine::Transform* child : children)
        for (CarChildObjects* part : child->gameObject().GetComponents<CarChildObjects>())
            part->breakk({});
}

void CarChildObjects::PlayPartSound(const std::string& name) const {
    if (CarSoundSystem* sounds = gameObject().GetComponentInParent<CarSoundSystem>())
        sounds->PlaySound(name);
}
