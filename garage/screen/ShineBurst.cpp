// The burst's flight and fade.
#include "garage/screen/ShineBurst.h"

#include "engine/core/GameObject.h"
#include "engine/ui/GraphicTween.h"
#include "engine/ui/Image.h"

// Each burst starts from positions recorded once: waking stores every child image with its local
// position, enabling starts the tweens and the timed switch-off, and disabling stops both.
void ShineBurst::Awake() {
    for (engine::ui::Image* image : gameObject().GetComponentsInChildren<engine::ui::Image>(true))
        _pieces.push_back({image, image->transform().localPosition()});
}

void ShineBurst::OnEnable() {
    for (const Piece& piece : _pieces) {
        engine::ui::Image& image = *piece.image;
        // The last flight left the picture away from its place.
        image.transform().SetLocalPosition(piece.start);
        // With the default spread, a start of (10, 0) flies to (28, 0).
        _tweens.push_back(
            engine::Tweens::MoveLocal(image.transform(), piece.start * spread, seconds)
                .SetEase(engine::Ease::OutQuad));
        _tweens.push_back(engine::ui::FadeTo(image, 0.0f, seconds, 1.0f));
    }
    Invoke("ShineBurst.End", seconds, [this] { gameObject().SetActive(false); });
}

void ShineBurst::OnDisable() {
    for (engine::Tween& tween : _tweens) tween.Kill();
    _tweens.clear();
    CancelInvoke();
}
