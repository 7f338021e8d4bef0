// Real-world prizes. Declared only with what the applied configuration hands over and what the
// prize's phone popup reads; built with the events work.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"

class RealRewardManager : public engine::Component {
public:
    static inline engine::Ref<RealRewardManager> Instance;

    /// Takes the reply's "real_reward_items" array.
    virtual void Deserialize(const nlohmann::ordered_json& /*realRewardItems*/) {}
    /// The id of the prize whose winner's number is being confirmed.
    virtual int CurrentRewardId() const { return 0; }
};
