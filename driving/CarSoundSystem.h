// The car's sounds. Declared only with what the car, its wheels and parts call; built with the
// car sound work.
#pragma once

#include <string_view>

#include "engine/core/Component.h"

class CarSoundSystem : public engine::Component {
public:
    static inline engine::Ref<CarSoundSystem> Instance;

    /// Plays the car sound of that name.
    virtual void PlaySound(std::string_view /*soundName*/) {}
    virtual void StopCarEngingSound() {}
    /// The engine start clip, then the engine loop.
    virtual void PlayCarEngingWithStart() {}
    virtual void StopAllCarSounds() {}
};
