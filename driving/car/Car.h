// The playable car: tuning, pedals, brake and drive motors, air control, flips, fuel and the
// distance record, on the root object of every car template.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joints2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Color.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "garage/CarData.h"

class CheckOnGroud;
class Character;
class FuelIndicator;
class CarNitroSystem;
class CarSoundSystem;
class WheelRingsManager;

/// The driven wheel joints.
enum class PowerSide { Right = 0, Left = 1, TwoPower = 2 };

/// One seat of a car.
struct CharacterPos {
    /// Where the character is placed: an offset from the body's position, not rotated.
    engine::Vector2 characterPos;
    /// Seat, hand and feet anchors in the body's local space; y of -3 or less marks an unused one.
    engine::Vector2 sitpos;
    engine::Vector2 handpos;
    engine::Vector2 feetPos;
};

class Car : public engine::Component {
public:
    // --- Catalogue (read by the garage) ---
    int carID = 0;            ///< key of CarData.CID
    int Order = 0;            ///< position in the catalogue
    std::string carName;      ///< internal name, used in analytics texts
    std::string carShowName;  ///< name shown to the player
    int carWidth = 0;         ///< width value of the garage's pictures
    CarType carType = CarType::Taxi;
    std::string carStory;
    int switchToOpenCar = 0;      ///< mission switches that unlock the car
    int amountGemToOpenLock = 0;  ///< gem price while locked
    int carAmount = 0;            ///< coin price
    std::vector<int> carUpgradesAmount;
    std::vector<int> carBarbandsUpgradesAmount;
    int changeColorAmount = 0;
    std::vector<UpgradeType> upgradeTypes{UpgradeType::Motor, UpgradeType::Tire,
                                          UpgradeType::Spring, UpgradeType::StickingToRoad};
    std::vector<engine::render::Color> colors;  ///< paint palette
    int maxSpaceKilo = 0;                       ///< cargo capacity shown in the garage

    // --- Seats and placement ---
    engine::Ref<Character> driver;
    /// Seat 0 is the driver's, 1.. the passengers'.
    std::vector<CharacterPos> charactgerItemPos;
    /// SetPosition puts the car's local position at p minus this.
    engine::Vector2 pivotPoint;

    // --- Drive tuning (motor speeds in degrees a second, torques in N·m) ---
    float basicMaxSpeed = 10.0f;
    float valueForUpgradeSpeed = 0.0f;
    float motorTorque = 10.0f;
    float brakeMotorTorque = 1000.0f;
    /// Growth of the pedal factor per physics step.
    float acceleration = 0.1f;
    PowerSide powerSide = PowerSide::Right;
    float basicDampingRatio_R = 0.7f;
    float basicDampingRatio_L = 0.7f;
    /// Suspension frequencies, Hz (never upgraded).
    float frequency_R = 5.0f;
    float frequency_L = 5.0f;
    float valueForUpgradeDampingRatio = 0.01f;
    /// Air control, degrees a second squared.
    float addSpeedRotaion = 10.0f;
    /// Air-control limit, degrees a second.
    float basicMaxRotationSpeed = 10.0f;
    float valueForUpgradeMaxRotationSpeed = 10.0f;
    /// Road-grip force, N.
    float basicStickToRoad = 0.0f;
    float valueForUpgradeStickToRoad = 0.0f;
    std::vector<engine::Ref<engine::Collider2D>> partsOfBody;
    float bodyFraction = 0.0f;
    float bodyBouncing = 0.0f;
    float basicTireFraction = 0.0f;
    float tireBouncing = 0.0f;
    float valueForUpgradeTireFraction = 0.0f;
    /// Cargo layout number of freight levels.
    int _maxSpaceForBar = 0;
    /// One cargo-strap object per strap level.
    std::vector<engine::Ref<engine::GameObject>> barbands;

    // --- Fuel ---
    float bakSpace = 100.0f;          ///< tank size
    float bakDecreaseSpeed = 1.0f;    ///< burnt per second of a run
    float bakEmergencyValue = 30.0f;  ///< added by one emergency refill
    float bakSpace_Value = 0.0f;      ///< in the tank

    // --- Physics parts ---
    engine::Ref<engine::WheelJoint2D> wjRight;  ///< front wheel joint
    engine::Ref<engine::WheelJoint2D> wjLeft;   ///< back wheel joint
    /// The driven joints, from powerSide.
    std::vector<engine::Ref<engine::WheelJoint2D>> wheelJoints;
    engine::Ref<engine::GameObject> rightWheel;  ///< front wheel
    engine::Ref<engine::GameObject> leftWheel;   ///< back wheel
    engine::Ref<CheckOnGroud> ChechOnGroud;
    engine::JointMotor2D motor2DMove;
    engine::JointMotor2D motor2DBrake;
    engine::Ref<engine::render::ParticleSystem> exhaust;
    std::vector<engine::Ref<engine::render::SpriteRenderer>> variableColorObjects;
    engine::PhysicsMaterial2D bodyMaterial;
    engine::PhysicsMaterial2D tireMaterial;

    // --- Run state ---
    /// Pedal factor, -1..1; motor speed = -_maxSpeed × speedFactor.
    float speedFactor = 0.0f;
    bool rightDir = false;
    bool leftDir = false;
    /// The number for the car's sorting layers.
    int SortingNumber = 0;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    /// Applies the record; in a level also sets the gauges and fills the tank.
    void InitializeCar(const CarData& d);
    /// Paint, springs, rotation, grip, tire, strap and rim levels.
    void UpgradeItems(const CarData& d);
    void SetColor(int index);
    void UpgradeBarBand(int level);
    void ChangeSuspension();
    void setPhysicsMaterials(int level);
    /// The showroom bounce: one push straight down.
    void AddForceInGarage();
    void addDriver(Character& character);
    void addPassengers(const std::vector<engine::Ref<Character>>& passengers);
    void SetPosition(engine::Vector2 p);
    void Brake();
    void Neutral();
    void SetCanControlCar(bool canControl) { _canControlCar = canControl; }
    /// Full refill.
    void ShargeBak();
    /// Emergency refill.
    void ShargeEmergencyFuel();
    void StopCarSounds();
    engine::Rigidbody2D& GetRigidbody() const { return *_rb; }

    // Pedal handlers, subscribed to the input manager in a level.
    void rightPedalDown();
    void rightPedalUp();
    void leftPedalDown();
    void leftPedalUp();

    /// Whole units driven from the start marker.
    int Distance() const;
    /// Best Distance of the run.
    int RecordedDistanceInLevel() const { return _recordedDistanceInLevel; }
    /// Units a second.
    float VelocityMagnitude() const { return _rb->velocity().magnitude(); }
    float velocityWithSign() const { return _rb->velocity().x; }
    bool CanControlCar() const { return _canControlCar; }
    int Dir() const { return _dir; }
    bool isBrake() const { return _isBrake; }
    bool isUseMotor() const { return _isUseMotor; }
    float Acceleration() const { return acceleration; }
    void SetAcceleration(float value) { acceleration = value; }
    float AddSpeedRotation() const { return addSpeedRotaion; }
    void SetAddSpeedRotation(float value) { addSpeedRotaion = value; }
    float maxRotationSpeed() const { return _maxRotationSpeed; }
    /// The motor's top speed at the motor level in use, degrees a second.
    float maxSpeed() const { return _maxSpeed; }
    /// The front spring's damping ratio at the spring level in use.
    float dampingRatioRight() const { return _dampingRatio_R; }
    void SetMaxRotationSpeed(float value) { _maxRotationSpeed = value; }
    int maxSpaceForBar() const { return _maxSpaceForBar; }
    int charachters() const { return static_cast<int>(charactgerItemPos.size()); }
    /// The car's own parts beside it on its object; empty on a car without them.
    CarSoundSystem* soundSystem() const;
    CarNitroSystem* nitroSystem() const;
    WheelRingsManager* wheelRingsManager() const;

    /// Signed slope under the car, degrees; positive when the ground rises toward +x.
    float GetSlopeAngle() const;

private:
    void UpdateControllerCar();
    void setUseMotor(bool on);
    void setBrake(bool on);
    void changeMotorSpeed();
    void addAyridynamic();
    void checkFlip();
    void bakSpaceUpdate();
    void StickToRoad();
    /// Slows a car coasting on the ground with an empty tank, so that it comes to rest.
    void RollingResistance();
    bool OnGround() const;
    /// Speed at a speed level, degrees a second.
    float SpeedAtLevel(int level) const { return basicMaxSpeed + valueForUpgradeSpeed * level; }

    float _maxSpeed = 10.0f;
    float _powerTaghsim = 1.0f;
    float _dampingRatio_R = 0.7f;
    float _dampingRatio_L = 0.7f;
    float _maxRotationSpeed = 10.0f;
    float _stickToRoad = 0.0f;
    engine::Ref<engine::Rigidbody2D> _rb;
    engine::Ref<FuelIndicator> _fuelIndicator;
    std::set<std::string, std::less<>> _ignoreObjectsForPlayBodySound;
    int _dir = 0;
    bool _isDirGharineh = false;
    bool _isBrake = false;
    bool _canUseMotor = true;
    bool _isUseMotor = false;
    bool _canControlCar = false;
    float _lastRotationAfterFlip = 0.0f;
    float _startPointX = 0.0f;
    int _recordedDistanceInLevel = 0;
    std::vector<engine::Subscription> _pedalSubscriptions;
};
