// Small animators: named states, each a clip of scale, alpha and position curves, and named
// triggers ("Hide", "Pulse") that switch states. Curves run on game time.
#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace engine::render {

/// Values over time, linear between keys; before the first key the first value, after the last
/// the last.
class Curve {
public:
    /// (time in seconds, value) pairs in ascending time; throws std::invalid_argument when empty
    /// or out of order.
    Curve(std::initializer_list<std::pair<float, float>> keys);
    float Evaluate(float seconds) const;

private:
    std::vector<std::pair<float, float>> keys_;
};

struct AnimationClip {
    float duration = 1.0f;  ///< seconds
    bool loop = false;
    std::optional<Curve> scale{};    ///< multiplies the object's scale
    std::optional<Curve> alpha{};    ///< opacity of every renderer on the object
    std::optional<Curve> offsetX{};  ///< added to the object's position, world units
    std::optional<Curve> offsetY{};
    std::string next{};  ///< state entered when a clip that does not loop ends; empty: hold
};

class Animator : public Component {
public:
    /// The first state added is where the animator starts. Throws std::invalid_argument for a
    /// non-positive duration.
    void AddState(std::string name, AnimationClip clip);
    /// Throws std::invalid_argument when the state is unknown.
    void AddTrigger(std::string trigger, std::string state);
    /// Enters the trigger's state from its start; throws std::invalid_argument for an unknown one.
    void SetTrigger(std::string_view trigger);
    const std::string& state() const { return state_; }

    void Start() override;
    void Update() override;

private:
    void Enter(const std::string& state);
    void Apply();

    std::map<std::string, AnimationClip, std::less<>> states_;
    std::map<std::string, std::string, std::less<>> triggers_;
    std::string state_;
    float time_ = 0.0f;
    Vector3 basePosition_;
    Vector3 baseScale_{1, 1, 1};
};

}  // namespace engine::render
