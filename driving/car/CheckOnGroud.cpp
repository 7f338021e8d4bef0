// Ground contacts and air time.
#include "driving/car/CheckOnGroud.h"

#include <string>

#include "core/Texts.h"
#include "driving/hud/UIManagerLevel.h"
#include "driving/level/DrivingLayers.h"
#include "driving/run/LevelHandler.h"
#include "engine/physics/Collider2D.h"
#include "engine/time/Clock.h"

namespace {
// Meters the car's time in the air and pays for it at half-second marks. The triggers here and
// outside callers such as the wheels share one contact count, so each added contact has to be
// taken away again. Update reads that count: zero or less runs the timer, anything above resets
// it.
constexpr float kAirTimeUnit = 0.5f;
}

void CheckOnGroud::OnTriggerEnter2D(engine::Collider2D& other) {
    if (DrivingLayers::IsGroundLayer(other.layer())) AddOnGround();
}

void CheckOnGroud::OnTriggerExit2D(engine::Collider2D& other) {
    if (DrivingLayers::IsGroundLayer(other.layer())) MineOnGround();
}

void CheckOnGroud::Update() {
    const LevelHandler* level = LevelHandler::Instance.Get();
    if (!level) return;
    UIManagerLevel* screen = UIManagerLevel::Instance.Get();
    // A car that flies on after the run's end (off the road, most often) earns nothing, so no
    // banner counts its air time.
    if (_onGroundint <= 0 && !level->IsGamePlayEnded) {
        _airTime += engine::Time::deltaTime();
        if (_airTime > _variableUnitAirTime) {
            // The banner counts half seconds: 0.51 s shows 1, and 1.02 s, past the next mark,
            // shows 2.
            if (screen)
                screen->ShowAirTime(Texts::Get("air_time") +
                                    std::to_string(static_cast<int>(_airTime * 2.0f)));
            _airTimeViewerVisible = true;
            _variableUnitAirTime += kAirTimeUnit;
            // Passes the whole time of the current jump so far, not just the half second since the
            // last mark.
            LevelHandler::Instance->AddAirTime(_airTime);
        }
        return;
    }
    _airTime = 0.0f;
    // Also puts a finite value in place of the initial infinity, so the first landing arms the
    // meter.
    _variableUnitAirTime = kAirTimeUnit;
    if (_airTimeViewerVisible) {
        if (screen) screen->HideAirTimeViewr();
        _airTimeViewerVisible = false;
    }
}
