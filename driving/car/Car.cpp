// The playable car.
#include "driving/car/Car.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/AudioManager.h"
#include "core/LayerSorting.h"
#include "driving/car/CarNitroSystem.h"
#include "driving/car/CarSoundSystem.h"
#include "driving/car/Character.h"
#include "driving/car/CheckOnGroud.h"
#include "driving/control/InputSystemGamePlayManager.h"
#include "driving/hud/LevelGauges.h"
#include "driving/hud/UIManagerLevel.h"
#include "driving/level/DrivingLayers.h"
#include "driving/run/ConsumableHandlerGameplay.h"
#include "driving/run/LevelHandler.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/ShapeColliders2D.h"
#include "engine/time/Clock.h"
#include "garage/CarUpgrades.h"
#include "garage/WheelRingsManager.h"

namespace {

// Drives the playable car: applies upgrades, seats characters, turns pedals into wheel motors,
// burns fuel and counts flips. Pedal events only record a direction or release and brake the
// wheels; FixedUpdate then chooses between braking and driving, and changeMotorSpeed ramps the
// motor. Awake picks the driven joints, and InitializeCar must follow to set the speeds and grip
// derived from upgrades. The flags _canUseMotor and _canControlCar tie fuel to driving: a dry tank
// clears them and a refill sets them again.
constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
/// The top upgrade level.
constexpr int kTopUpgradeLevel = 9;
/// Speed below which a braking car makes no brake sound, units a second.
constexpr float kBrakeSoundSpeed = 2.0f;
/// Speed against the pedal above which the car brakes first, units a second.
constexpr float kAgainstMotionSpeed = 0.1f;

void PlayCarSound(const Car& car, std::string_view name) {
    if (CarSoundSystem* sounds = car.soundSystem()) sounds->PlaySound(name);
}

bool NitroActive(const Car& car) {
    const CarNitroSystem* nitro = car.nitroSystem();
    return nitro && nitro->IsNitroActive();
}

void AllowConsumables(bool allow) {
    if (ConsumableHandlerGameplay::Instance)
        ConsumableHandlerGameplay::Instance->SetAllowForUseItems(allow);
}

}  // namespace

void Car::Awake() {
    // Layer names, compared in OnCollisionEnter2D: hits against these make no body sound.
    _ignoreObjectsForPlayBodySound = {"character", "Bar", "Bar 2", "Bar 3", "Bar 4"};
    _rb = GetComponent<engine::Rigidbody2D>();
    motor2DMove = {0.0f, motorTorque};
    motor2DBrake = {0.0f, brakeMotorTorque};
    // Without both a level and an input manager the car subscribes to nothing, so pedals do not
    // reach it.
    if (LevelHandler::Instance && InputSystemGamePlayManager::Instance) {
        InputSystemGamePlayManager& input = *InputSystemGamePlayManager::Instance;
        _pedalSubscriptions.push_back(
            input.OnRightPedalDown.Subscribe([this] { rightPedalDown(); }));
        _pedalSubscriptions.push_back(input.OnRightPedalUp.Subscribe([this] { rightPedalUp(); }));
        _pedalSubscriptions.push_back(input.OnLeftPedalDown.Subscribe([this] { leftPedalDown(); }));
        _pedalSubscriptions.push_back(input.OnLeftPedalUp.Subscribe([this] { leftPedalUp(); }));
    }
    // _powerTaghsim scales the torque of each driven joint. With two driven wheels each gets 0.7
    // of it, 1.4 together, against 1.0 for a single driven wheel.
    switch (powerSide) {
        case PowerSide::Right:
            wheelJoints = {wjRight};
            _powerTaghsim = 1.0f;
            break;
        case PowerSide::Left:
            wheelJoints = {wjLeft};
            _powerTaghsim = 1.0f;
            break;
        case PowerSide::TwoPower:
            wheelJoints = {wjLeft, wjRight};
            _powerTaghsim = 0.7f;
            break;
    }
}

void Car::Start() {
    if (LevelHandler::Instance) _startPointX = LevelHandler::Instance->startPointX;
}

// --- Tuning -------------------------------------------------------------------------------------

void Car::InitializeCar(const CarData& d) {
    // Must come first: it sets _maxSpeed, which the gauge below receives.
    UpgradeItems(d);
    if (UIManagerLevel* screen = UIManagerLevel::Instance.Get()) {
        if (screen->rPMIndikator)
            screen->rPMIndikator->SetRPMIndicator(*this, _maxSpeed, SpeedAtLevel(kTopUpgradeLevel));
        if (screen->kMIndikator && !wheelJoints.empty() && wheelJoints.front())
            screen->kMIndikator->SetKMIndicator(*wheelJoints.front(),
                                                SpeedAtLevel(kTopUpgradeLevel));
        // Stored before ShargeBak, which hides the emergency dialog through it.
        _fuelIndicator = screen->fuelIndicator;
        ShargeBak();
    }
    _recordedDistanceInLevel = 0;
}

// Damping, rotation and grip are each computed as the basic value plus a step per level, never
// added to the current value, so applying the same record twice changes nothing.
void Car::UpgradeItems(const CarData& d) {
    SetColor(d.CSC);
    // A damaged record drives no level past the top.
    const auto level = [&](UpgradeType type) {
        return CarUpgrades::DrivenLevel(d, type, static_cast<int>(barbands.size()));
    };
    _maxSpeed = SpeedAtLevel(level(UpgradeType::Motor));
    const auto spring = static_cast<float>(level(UpgradeType::Spring));
    _dampingRatio_R = basicDampingRatio_R + valueForUpgradeDampingRatio * spring;
    _dampingRatio_L = basicDampingRatio_L + valueForUpgradeDampingRatio * spring;
    // Copies the two damping ratios into the joints, so it has to follow their calculation.
    ChangeSuspension();
    const auto rotation = static_cast<float>(level(UpgradeType::Rotate));
    _maxRotationSpeed = basicMaxRotationSpeed + valueForUpgradeMaxRotationSpeed * rotation;
    const auto grip = static_cast<float>(level(UpgradeType::StickingToRoad));
    _stickToRoad = basicStickToRoad + valueForUpgradeStickToRoad * grip;
    setPhysicsMaterials(level(UpgradeType::Tire));
    UpgradeBarBand(d.CBLS);
    if (WheelRingsManager* rims = wheelRingsManager()) {
        // With an empty ORIDS the id in SRID is ignored and the first rim in the car's list is
        // fitted.
        if (!d.ORIDS.empty())
            rims->SetRing(d.SRID);
        else if (!rims->wheelRingInCars.empty())
            rims->SetRing(rims->wheelRingInCars.front().wheelRing->id);
    }
}

void Car::SetColor(int index) {
    if (variableColorObjects.empty()) return;
    if (colors.empty()) return;
    if (index < 0 || index >= static_cast<int>(colors.size())) {
        // A damaged record must not stop the car from being set up: it wears its first paint.
        engine::Log::Warning("Car " + carName + ": no paint " + std::to_string(index) +
                             ", painted with paint 0");
        index = 0;
    }
    for (const auto& sprite : variableColorObjects)
        if (sprite) sprite->SetColor(colors[static_cast<std::size_t>(index)]);
}

void Car::UpgradeBarBand(int level) {
    if (barbands.empty()) return;
    for (const auto& strap : barbands)
        if (strap) strap->SetActive(false);
    // All straps were switched off above, so at most one shows. With four straps, level 7 shows
    // index 3 and level -1 shows index 0.
    const int shown = std::clamp(level, 0, static_cast<int>(barbands.size()) - 1);
    if (barbands[static_cast<std::size_t>(shown)])
        barbands[static_cast<std::size_t>(shown)]->SetActive(true);
}

void Car::ChangeSuspension() {
    auto apply = [](engine::WheelJoint2D* joint, float dampingRatio, float frequency) {
        if (!joint) return;
        // Changes a copy and writes it back, so suspension settings other than damping and
        // frequency keep their values.
        engine::JointSuspension2D suspension = joint->suspension();
        suspension.dampingRatio = dampingRatio;
        suspension.frequency = frequency;
        joint->SetSuspension(suspension);
    };
    apply(wjLeft.Get(), _dampingRatio_L, frequency_L);
    apply(wjRight.Get(), _dampingRatio_R, frequency_R);
}

void Car::setPhysicsMaterials(int level) {
    bodyMaterial = {bodyFraction, bodyBouncing};
    for (const auto& collider : partsOfBody)
        if (collider) collider->SetMaterial(bodyMaterial);
    // Only tire friction grows with the level; body friction and both bounce values stay fixed.
    tireMaterial = {basicTireFraction + valueForUpgradeTireFraction * level, tireBouncing};
    for (const auto& wheel : {rightWheel, leftWheel})
        if (wheel)
            if (auto* tire = wheel->GetComponent<engine::CircleCollider2D>())
                tire->SetMaterial(tireMaterial);
}

void Car::AddForceInGarage() { _rb->AddForce({0.0f, -50000.0f}); }

// --- Seats and placement ------------------------------------------------------------------------

void Car::addDriver(Character& character) {
    driver = &character;
    if (charactgerItemPos.empty()) return;
    const CharacterPos& seat = charactgerItemPos.front();
    character.JoinToCar(0, seat.characterPos, seat.sitpos, seat.handpos, seat.feetPos, *_rb, true);
    LayerSorting::AddCharacterToCar(character, SortingNumber, 0);
}

void Car::addPassengers(const std::vector<engine::Ref<Character>>& passengers) {
    // Seat 0 belongs to the driver, so passenger k - 1 takes seat k. With three passengers and
    // charachters() returning 3, min(3, 2) seats two and leaves the third out.
    const int seats = std::min(static_cast<int>(passengers.size()), charachters() - 1);
    for (int k = 1; k <= seats; ++k) {
        Character* passenger = passengers[static_cast<std::size_t>(k - 1)].Get();
        // A null entry leaves its seat empty; later passengers do not move up.
        if (!passenger) continue;
        const CharacterPos& seat = charactgerItemPos[static_cast<std::size_t>(k)];
        passenger->JoinToCar(k, seat.characterPos, seat.sitpos, seat.handpos, seat.feetPos, *_rb,
                             false);
        LayerSorting::AddCharacterToCar(*passenger, SortingNumber, k);
    }
}

void Car::SetPosition(engine::Vector2 p) {
    // Places the pivot, not the object's origin, at p: p (10, 2) with pivot (1, 0.5) gives local
    // position (9, 1.5).
    transform().SetLocalPosition({p.x - pivotPoint.x, p.y - pivotPoint.y, 0.0f});
}

CarSoundSystem* Car::soundSystem() const { return GetComponent<CarSoundSystem>(); }

CarNitroSystem* Car::nitroSystem() const { return GetComponent<CarNitroSystem>(); }

WheelRingsManager* Car::wheelRingsManager() const { return GetComponent<WheelRingsManager>(); }

// --- Motors -------------------------------------------------------------------------------------

void Car::Brake() {
    // Clearing the flag keeps FixedUpdate from calling changeMotorSpeed, which would replace the
    // brake motor on the driven joints.
    _isUseMotor = false;
    setBrake(true);
}

void Car::Neutral() { setUseMotor(false); }

void Car::rightPedalDown() {
    rightDir = true;
    // A pedal press is what asks the level to run; until IsGamePlayRun is true, FixedUpdate only
    // records distance.
    if (LevelHandler::Instance) LevelHandler::Instance->setIsGamePlayRun(true);
    UpdateControllerCar();
}

void Car::rightPedalUp() {
    rightDir = false;
    UpdateControllerCar();
}

void Car::leftPedalDown() {
    leftDir = true;
    if (LevelHandler::Instance) LevelHandler::Instance->setIsGamePlayRun(true);
    UpdateControllerCar();
}

void Car::leftPedalUp() {
    leftDir = false;
    UpdateControllerCar();
}

void Car::UpdateControllerCar() {
    // After the end of the run the pedal flags still change, but motors and brakes are left as
    // they are.
    if (LevelHandler::Instance && LevelHandler::Instance->IsGamePlayEnded) return;
    if (rightDir != leftDir) {
        // One pedal: the next physics step engages the motor.
        _isDirGharineh = true;
        _dir = rightDir ? 1 : -1;
    } else if (rightDir) {
        speedFactor = 0.0f;
        _dir = 0;
        // The motor goes off before the brake goes on. Braking works by running the joints' motors
        // at zero speed, so the reverse order would switch the driven wheels' brakes off again.
        setUseMotor(false);
        setBrake(true);
        _isDirGharineh = false;
    } else {
        // speedFactor is kept while coasting, so pressing the same pedal again continues from the
        // motor speed reached.
        _dir = 0;
        setBrake(false);
        setUseMotor(false);
        _isDirGharineh = false;
    }
}

void Car::setUseMotor(bool on) {
    // Switching off always goes through; switching on is refused while the tank is dry.
    if (on && !_canUseMotor) return;
    _isUseMotor = on;
    for (const auto& joint : wheelJoints)
        if (joint) joint->SetUseMotor(on);
    if (on) {
        if (exhaust && !exhaust->emitting() && VelocityMagnitude() < 7.0f)
            exhaust->SetEmitting(true);
        if (CarNitroSystem* nitro = nitroSystem()) nitro->IncreaseExhaustEfects();
    } else {
        if (exhaust) exhaust->SetEmitting(false);
        if (CarNitroSystem* nitro = nitroSystem()) nitro->ReduceExhaustEfects();
    }
}

void Car::setBrake(bool on) {
    if (on) {
        if (OnGround() && VelocityMagnitude() > kBrakeSoundSpeed) PlayCarSound(*this, "Brake");
        // A motor aiming for zero speed holds the wheel with the brake torque. It is set on both
        // joints, so an undriven wheel brakes too.
        motor2DBrake.motorSpeed = 0.0f;
        for (const auto& joint : {wjRight, wjLeft})
            if (joint) joint->SetMotor(motor2DBrake);
    } else {
        for (const auto& joint : wheelJoints)
            if (joint) joint->SetMotor(motor2DMove);
    }
    // Released, both joints stay without a motor until the drive switches one on.
    for (const auto& joint : {wjRight, wjLeft})
        if (joint) joint->SetUseMotor(on);
    _isBrake = on;
}

// Ramps speedFactor towards the pedal's side by the acceleration plus a downhill bonus. On a road
// falling 30 degrees to the right, slope is -30 and a is -0.25; driving right, the factor gains
// 0.25 extra per step and the torque drops to 0.75 of motorTorque. On level or rising road a is 0.
void Car::changeMotorSpeed() {
    const float slope = GetSlopeAngle();
    float a = 0.5f * std::sin(slope * kDegrees);
    if (a * static_cast<float>(_dir) >= 0.0f) a = 0.0f;  // only a road falling ahead helps
    speedFactor = std::clamp(speedFactor + (std::abs(a) + acceleration) * static_cast<float>(_dir),
                             -1.0f, 1.0f);
    // Read before the motors are replaced and written back after, so this method changes speed and
    // torque but not whether the motor runs. The first driven joint decides for all.
    const bool motorOn =
        !wheelJoints.empty() && wheelJoints.front() && wheelJoints.front()->useMotor();
    // Forward drive is a negative joint speed: _maxSpeed 1000 at factor 0.5 gives -500.
    float speed = -_maxSpeed * speedFactor;
    // Downhill forward the torque falls, downhill in reverse it grows: 1 + a, signed.
    float torque = (1.0f + a) * motorTorque;
    if (NitroActive(*this)) {
        speed *= nitroSystem()->NitroFactor();
        torque *= nitroSystem()->MaxCarTorqueFactor();
    }
    motor2DMove = {speed, torque * _powerTaghsim};
    for (const auto& joint : wheelJoints) {
        if (!joint) continue;
        joint->SetMotor(motor2DMove);
        joint->SetUseMotor(motorOn);
    }
}

float Car::GetSlopeAngle() const {
    // The ray starts 10 units above the car and is 15 long, so it finds ground down to 5 units
    // below. A miss counts as flat.
    const engine::Vector3 p = transform().position();
    // Only the ground: the car's own colliders sit on layers of their own, chosen by its
    // template, and must never read as the road.
    const auto hit = engine::Physics2D::Raycast({p.x, p.y + 10.0f}, {0.0f, -1.0f}, 15.0f,
                                                DrivingLayers::GroundMask());
    if (!hit) return 0.0f;
    const engine::Vector2 n = hit->normal;
    const float lengths = n.x * n.x + n.y * n.y;  // times |up|² = 1
    if (lengths < 1e-30f) return 0.0f;
    // Rounding could push the cosine just past 1, where acos returns NaN.
    const float cosine = std::clamp(n.y / std::sqrt(lengths), -1.0f, 1.0f);
    const float angle = std::acos(cosine) / kDegrees;
    // A normal leaning left means the road rises to the right, which is a positive angle.
    return n.x < 0.0f ? angle : -angle;
}

// --- Physics step -------------------------------------------------------------------------------

void Car::FixedUpdate() {
    // Taken before the run check, and as a maximum, so rolling back never lowers the record.
    _recordedDistanceInLevel = std::max(_recordedDistanceInLevel, Distance());
    LevelHandler* level = LevelHandler::Instance.Get();
    if (!level || !level->IsGamePlayRun) return;
    checkFlip();
    // Runs before the pedal block, so a tank found dry blocks the motor within the same step.
    bakSpaceUpdate();
    if (_canControlCar && _isDirGharineh) {
        const float vx = velocityWithSign();
        // Pressing right while rolling at -3 brakes first; at -0.05 the car counts as standing and
        // the motor engages.
        const bool againstMotion =
            (_dir > 0 && vx < -kAgainstMotionSpeed) || (_dir < 0 && vx > kAgainstMotionSpeed);
        if (againstMotion) {
            // Braking again every step would repeat the brake sound.
            if (!_isBrake) setBrake(true);
        } else {
            // A factor left from the other direction, say -0.6 when now driving right, is dropped
            // so the motor ramps up from zero.
            if (speedFactor * static_cast<float>(_dir) < 0.0f) speedFactor = 0.0f;
            // Releasing the brake switches both joints' motors off, so the drive must be switched
            // on after it.
            setBrake(false);
            setUseMotor(true);
        }
        if (!OnGround()) addAyridynamic();
    }
    if (_isUseMotor) changeMotorSpeed();
    if (OnGround()) StickToRoad();
}

void Car::addAyridynamic() {
    if (!_canControlCar) return;
    const float step = engine::Time::fixedDeltaTime();
    // In the air the pedal spins the body: 100 plus 400 times a 0.02 s step gives 108 degrees a
    // second. The clamp also pulls a faster spin back to the limit.
    _rb->SetAngularVelocity(
        std::clamp(_rb->angularVelocity() + addSpeedRotaion * static_cast<float>(_dir) * step,
                   -_maxRotationSpeed, _maxRotationSpeed));
}

// Relies on a rotation that keeps counting past 360. A flip counts 20 degrees short of a full
// turn, and the reference then moves by 360: from 0, passing 340 counts one, and the next needs
// more than 700 or less than 20.
void Car::checkFlip() {
    const float r = _rb->rotation();
    bool flipped = false;
    if (r > _lastRotationAfterFlip + 340.0f) {
        _lastRotationAfterFlip += 360.0f;
        flipped = true;
    } else if (r < _lastRotationAfterFlip - 340.0f) {
        _lastRotationAfterFlip -= 360.0f;
        flipped = true;
    }
    if (flipped && LevelHandler::Instance) LevelHandler::Instance->AddFlip();
}

void Car::bakSpaceUpdate() {
    FuelIndicator* gauge = _fuelIndicator.Get();
    // Without a gauge the method stops here, so no fuel is burned and the tank cannot run dry.
    if (!gauge) return;
    if (bakSpace_Value / bakSpace < 0.2f)
        gauge->ShowEmergencyBakDialog();
    else
        gauge->HideEmergencyBakDialog();
    // The step that empties the tank still returns; the dry handling starts on the next one.
    if (bakSpace_Value > 0.0f) {
        bakSpace_Value -= bakDecreaseSpeed * engine::Time::fixedDeltaTime();
        gauge->UpdateBakFuelUI(bakSpace_Value / bakSpace);
        return;
    }
    // Active nitro postpones the shutdown even with no fuel left.
    if (NitroActive(*this)) return;
    setUseMotor(false);
    // Makes setUseMotor(true) have no effect until a refill, even with a pedal held.
    _canUseMotor = false;
    if (CarSoundSystem* sounds = soundSystem()) sounds->StopCarEngingSound();
    AllowConsumables(false);
    if (OnGround()) RollingResistance();
    // The run is lost once the car stops moving forward, so a dry car may still coast over the
    // finish; rolling backwards counts as stopped.
    if (velocityWithSign() <= 0.001f) {
        _canControlCar = false;
        if (LevelHandler::Instance) LevelHandler::Instance->Loss(CauseOfLoss::OutOfFuel);
    }
}

void Car::StickToRoad() {
    // The double fmod brings any rotation into 0 to 360, so -30 becomes 330. The push then points
    // to the car's own underside: straight down when upright at 0, up when it lies on its roof at
    // 180.
    const float z = std::fmod(std::fmod(_rb->rotation(), 360.0f) + 360.0f, 360.0f);
    const float down = (z - 90.0f) * kDegrees;
    _rb->AddForce({_stickToRoad * std::cos(down), _stickToRoad * std::sin(down)});
}

void Car::RollingResistance() {
    // Free wheels would let a dry car creep along flat ground for minutes without ever
    // counting as stopped, holding the run open.
    constexpr float kDeceleration = 0.5f;  // units a second, each second
    const engine::Vector2 v = _rb->velocity();
    // Limited to the current speed so the drag stops the car without reversing it. With a 0.02 s
    // step the change is 0.01 at most, and 0.004 goes to exactly 0.
    const float change = std::min(std::abs(v.x), kDeceleration * engine::Time::fixedDeltaTime());
    _rb->SetVelocity({v.x - std::copysign(change, v.x), v.y});
}

bool Car::OnGround() const { return ChechOnGroud && ChechOnGroud->OnGround(); }

// --- Fuel ---------------------------------------------------------------------------------------

void Car::ShargeBak() {
    AllowConsumables(true);
    bakSpace_Value = bakSpace;
    if (_fuelIndicator) _fuelIndicator->HideEmergencyBakDialog();
    _canControlCar = true;
    _canUseMotor = true;
    if (CarSoundSystem* sounds = soundSystem()) sounds->PlayCarEngingWithStart();
}

void Car::ShargeEmergencyFuel() {
    // Capped at a full tank: 40 plus 30 in a tank of 50 gives 50.
    bakSpace_Value = std::min(bakSpace_Value + bakEmergencyValue, bakSpace);
    if (_fuelIndicator) _fuelIndicator->HideEmergencyBakDialog();
    _canControlCar = true;
    _canUseMotor = true;
    if (CarSoundSystem* sounds = soundSystem()) sounds->PlayCarEngingWithStart();
    AudioManager::PlaySound("Collect fuel");
    if (_fuelIndicator) _fuelIndicator->PulseSharshAnimate();
}

void Car::StopCarSounds() {
    if (CarSoundSystem* sounds = soundSystem()) sounds->StopAllCarSounds();
}

// --- Readings -----------------------------------------------------------------------------------

int Car::Distance() const {
    // Whole units past the start, less one: from 10 to 25.7 is 15.7, cut to 15, giving 14.
    // Positions behind the start give 0.
    const int driven = static_cast<int>(transform().position().x - _startPointX) - 1;
    return std::max(driven, 0);
}

void Car::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!_ignoreObjectsForPlayBodySound.contains(engine::Layers::LayerToName(collision.otherLayer)))
        PlayCarSound(*this, "MainBody_Collision");
}
