// The engine module that moves every tween once per frame, before the components' updates.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/EngineModule.h"

namespace engine {

namespace detail {
struct TweenState;
}

class TweenRunner final : public EngineModule {
public:
    /// The running engine's runner, added to it on first use.
    static TweenRunner& Current();

    void Add(std::shared_ptr<detail::TweenState> tween);
    void KillTarget(const class Object& target, bool complete);
    std::size_t ActiveCount() const;

    void BeginFrame(Engine& engine) override;

private:
    std::vector<std::shared_ptr<detail::TweenState>> tweens_;
};

}  // namespace engine
