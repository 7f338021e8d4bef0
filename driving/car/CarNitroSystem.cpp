// The car's nitro boost.
#include "driving/car/CarNitroSystem.h"

#include "driving/car/Car.h"
#include "driving/car/CarSoundSystem.h"
#include "driving/run/ConsumableHandlerGameplay.h"
#include "driving/run/LevelHandler.h"
#include "engine/core/GameObject.h"
#include "engine/time/Clock.h"

void CarNitroSystem::Start() {
    carCS = GetComponent<Car>();
    carSoundSystem = GetComponent<CarSoundSystem>();
    if (LevelHandler::Instance) HideAllEffects();
}

// Calling this during a boost restarts the timer at the new length; the remaining time is not
// added.
void CarNitroSystem::EnableNitro(int seconds) {
    isActive = true;
    timeOfProgress = variableTime = static_cast<float>(seconds);
    if (carCS && carCS->isUseMotor()) {
        ShowFlames(true);
        PlaySound("Active_using_nitro");
    } else {
        if (nitroEnableExhaust) nitroEnableExhaust->SetActive(true);
        PlaySound("Enable_nitro");
    }
}

// The state flag lets repeated calls pass without restarting the sound. Without an active boost,
// the call just clears leftover effects.
void CarNitroSystem::IncreaseExhaustEfects() {
    if (!isActive) {
        HideAllEffects();
        return;
    }
    if (isOnIncreaseState) return;
    isOnIncreaseState = true;
    if (nitroEnableExhaust) nitroEnableExhaust->SetActive(false);
    PlaySound("Active_using_nitro");
    ShowFlames(true);
}

// Easing off swaps the flames for the idle exhaust effect but does not pause the timer, which
// keeps running in `FixedUpdate`.
void CarNitroSystem::ReduceExhaustEfects() {
    if (!isActive) {
        HideAllEffects();
        return;
    }
    if (!isOnIncreaseState) return;
    isOnIncreaseState = false;
    PlaySound("Pause_using_nitro");
    StopSound("Active_using_nitro");
    if (nitroEnableExhaust) nitroEnableExhaust->SetActive(true);
    ShowFlames(false);
}

void CarNitroSystem::FixedUpdate() {
    if (!isActive) return;
    if (variableTime > 0.0f) {
        variableTime -= engine::Time::fixedDeltaTime();
        // The share left falls from about 1 toward 0: with 5 seconds and a 0.02 step, the first
        // value is 4.98 / 5 = 0.996. A length of 0 never reaches this division, since the boost
        // then ends on the first step.
        OnUpdateProgress.Invoke(variableTime / timeOfProgress);
        return;
    }
    isActive = false;
    DisableNitro();
}

void CarNitroSystem::DisableNitro() {
    // Listeners last for one boost only, so whoever shows the progress must subscribe again for
    // the next.
    OnUpdateProgress.Clear();
    isActive = false;
    if (ConsumableHandlerGameplay* consumables = ConsumableHandlerGameplay::Instance.Get())
        consumables->ResetItem(consumables->nitroInfo, consumables->_nitroUIItem.Get());
    HideAllEffects();
    PlaySound("Disable_nitro");
    // Resetting the flag lets the next boost's first `IncreaseExhaustEfects` call light the
    // flames.
    isOnIncreaseState = false;
}

// The state flag is left alone here; callers that end a boost reset it themselves.
void CarNitroSystem::HideAllEffects() {
    ShowFlames(false);
    if (nitroEnableExhaust) nitroEnableExhaust->SetActive(false);
    StopSound("Active_using_nitro");
}

void CarNitroSystem::ShowFlames(bool on) {
    for (const auto& flame : nitroUseMotorExhausts)
        if (flame) flame->SetActive(on);
}

void CarNitroSystem::PlaySound(const char* name) const {
    if (carSoundSystem) carSoundSystem->PlaySound(name);
}

void CarNitroSystem::StopSound(const char* name) const {
    if (carSoundSystem) carSoundSystem->StopSound(name);
}
