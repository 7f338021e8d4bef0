// Ragdoll characters.
#include "driving/car/Character.h"

#include "core/AudioManager.h"
#include "driving/level/DrivingLayers.h"
#include "driving/run/LevelHandler.h"
#include "driving/run/LevelHandlerMission.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace {

// Ties a ragdoll to a car body with three joints and lets it drop when it dies. Collisions are
// switched off pair by pair, first among the character's own parts on waking, then against the car
// on seating. Death releases the joints, moves the parts to the fail layer and then tells the
// level, at most once per character.
void IgnoreAll(const std::vector<engine::Collider2D*>& a,
               const std::vector<engine::Collider2D*>& b) {
    for (engine::Collider2D* one : a)
        for (engine::Collider2D* other : b)
            if (one != other) engine::Physics2D::IgnoreCollision(*one, *other);
}

}  // namespace

void Character::Awake() {
    const auto parts = gameObject().GetComponentsInChildren<engine::Collider2D>(true);
    // The same list on both sides reaches each pair in both orders; the identity check in the loop
    // skips a part paired with itself.
    IgnoreAll(parts, parts);
}

void Character::JoinToCar(int passengerNumber, engine::Vector2 characterPos,
                          engine::Vector2 sitPoint, engine::Vector2 HandPoint,
                          engine::Vector2 feetPoint, engine::Rigidbody2D& carRB, bool driver) {
    _passengerNumber = passengerNumber;
    isDriver = driver;
    const engine::Vector2 car = carRB.position();
    transform().SetPosition({characterPos.x + car.x, characterPos.y + car.y, 0.0f});
    // Seated characters are held by joints; touching the car would only shake them loose.
    IgnoreCar(carRB.gameObject());
    Connect(handJointFront.Get(), HandPoint, carRB);
    Connect(feetJointFront.Get(), feetPoint, carRB);
    Connect(sitJoint.Get(), sitPoint, carRB);
}

void Character::Connect(engine::Joint2D* joint, engine::Vector2 point, engine::Rigidbody2D& carRB) {
    if (!joint) return;
    // The y value doubles as an off switch: (0, -3) leaves the joint disabled, while (0, -2.9) is
    // a real anchor.
    if (point.y <= kUnusedAnchorY) {
        joint->SetEnabled(false);
        return;
    }
    // Body and anchor are set before enabling, so the joint never pulls towards an old target.
    joint->SetConnectedBody(&carRB);
    joint->SetConnectedAnchor(point);
    joint->SetEnabled(true);
}

void Character::IgnoreCar(const engine::GameObject& car) const {
    IgnoreAll(gameObject().GetComponentsInChildren<engine::Collider2D>(true),
              car.GetComponentsInChildren<engine::Collider2D>(true));
}

void Character::Dead() {
    // Several sensors can report the same fall; only the first report plays the sound and reaches
    // the level.
    if (isDead) return;
    isDead = true;
    AudioManager::PlaySound("Break bone");
    for (engine::Joint2D* joint : {static_cast<engine::Joint2D*>(handJointFront.Get()),
                                   static_cast<engine::Joint2D*>(sitJoint.Get()),
                                   static_cast<engine::Joint2D*>(feetJointFront.Get())})
        if (joint) joint->SetEnabled(false);
    const int failed = DrivingLayers::Layer(DrivingLayers::kFailObject);
    for (engine::Collider2D* part : gameObject().GetComponentsInChildren<engine::Collider2D>(true))
        part->gameObject().SetLayer(failed);
    LevelHandler* level = LevelHandler::Instance.Get();
    if (!level) return;
    // A driver's death loses the run on any level. A passenger's death is reported only when the
    // level is a mission.
    if (isDriver)
        level->Loss(CauseOfLoss::DeadDriver);
    else if (auto* mission = dynamic_cast<LevelHandlerMission*>(level))
        mission->DeadPassenger();
}
