// A ragdoll driver or passenger: jointed body parts that the car holds by a seat, a hand and a
// feet joint until the character dies.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Joints2D.h"
#include "engine/physics/Rigidbody2D.h"

class Character : public engine::Component {
public:
    /// An anchor at or below this y leaves its joint off.
    static constexpr float kUnusedAnchorY = -3.0f;

    /// Seated as the driver.
    bool isDriver = false;
    /// Has died in this level.
    bool isDead = false;
    int ID = 0;
    /// Holds the hand to the car.
    engine::Ref<engine::FixedJoint2D> handJointFront;
    /// Holds the seat point to the car.
    engine::Ref<engine::SpringJoint2D> sitJoint;
    /// Holds the feet to the car.
    engine::Ref<engine::FixedJoint2D> feetJointFront;
    /// 0 for the driver, 1.. for passengers.
    int _passengerNumber = 0;

    /// The parts never push each other: the hinges hold them together.
    void Awake() override;
    /// Seats the character at a seat of the car body; points are in the body's local space.
    void JoinToCar(int passengerNumber, engine::Vector2 characterPos, engine::Vector2 sitPoint,
                   engine::Vector2 HandPoint, engine::Vector2 feetPoint, engine::Rigidbody2D& carRB,
                   bool isDriver);
    /// Goes limp, falls off the car and loses the run (once).
    void Dead();

private:
    static void Connect(engine::Joint2D* joint, engine::Vector2 point, engine::Rigidbody2D& carRB);
    void IgnoreCar(const engine::GameObject& car) const;
};
