// The busy indicator's endless turn.
#include "menus/LoadingSpinner.h"

// Starts an endless linear tween from the current rotation on each enable and keeps its handle, so
// that disabling can kill it before the next enable starts another.
void LoadingSpinner::OnEnable() {
    engine::Transform& spin = transform();
    _turn = engine::Tweens::To(
                this, [&spin] { return spin.localRotation(); },
                [&spin](float degrees) { spin.SetLocalRotation(degrees); }, -360.0f, secondsPerTurn,
                0.0f)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1)
                .SetTime(engine::TimeKind::Real);
}

void LoadingSpinner::OnDisable() { _turn.Kill(); }
