// The lesson's two zones; only the car's main body sets them off, never a wheel, a lost part or
// a rider.
#include "driving/tutorial/TutorialGameplayTrigger.h"

#include "driving/level/DrivingLayers.h"
#include "driving/tutorial/TutorialGameplay.h"
#include "driving/tutorial/TutorialGameplayStopTrigger.h"
#include "engine/physics/Collider2D.h"

namespace {

bool IsCarBody(const engine::Collider2D& other) {
    return other.layer() == DrivingLayers::Layer(DrivingLayers::kCarBody);
}

}  // namespace

void TutorialGameplayTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    if (_tutorialGameplay && IsCarBody(other)) _tutorialGameplay->Trigger();
}

void TutorialGameplayStopTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    if (_tutorialGameplay && IsCarBody(other)) _tutorialGameplay->StopTrigger();
}
