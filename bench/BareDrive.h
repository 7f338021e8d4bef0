// The bare side of the engine-versus-Box2D comparisons: a level built the way the game builds
// it, then its own Box2D world (same bodies, joints, frictions and contact filter) stepped
// directly, turning the car's motors as the right pedal would.
#pragma once

#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "bench/HeadlessGame.h"
#include "engine/core/Component.h"

class Car;

namespace bench {

/// Counts the fixed steps the engine takes, so that the bare side takes as many.
class StepCounter : public engine::Component {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

struct Drive {
    double wallSeconds = 0.0;
    double cpuSeconds = 0.0;
    int steps = 0;
    b2Vec2 start{};
    b2Vec2 end{};
    int bodies = 0;
    int joints = 0;
    /// Height of the level's lowest road point.
    float lowestRoad = 0.0f;
};

/// The Box2D joints of the car's driven wheels, and of all its wheels.
struct CarJoints {
    std::vector<b2WheelJoint*> driven;
    std::vector<b2WheelJoint*> all;
    b2Body* body = nullptr;
};

/// The car's wheel joints in `world`; throws std::logic_error when they are not there.
CarJoints JointsOf(Car& car, b2World& world);

/// The Box2D world of the game's physics module.
b2World& WorldOf(HeadlessGame& game);

/// Builds `level` in a game of its own and steps its world `steps` fixed steps with Box2D
/// alone, the right pedal held and nobody told of contacts. Under callgrind the steps are dumped
/// on their own as "bare LEVEL".
Drive BareDrive(const std::string& level, int steps);

}  // namespace bench
