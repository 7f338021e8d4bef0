// A short burst of the pictures under an object (the purchase shine, the breaking glass): each
// time the object is switched on they fly out from where the template puts them and fade, then
// the object switches itself off, ready for the next time.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

class ShineBurst : public engine::Component {
public:
    float seconds = 0.8f;  ///< the burst's length
    float spread = 2.8f;   ///< how far each picture flies, as a multiple of its starting offset

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Piece {
        engine::Ref<engine::ui::Image> image;
        engine::Vector3 start;
    };
    std::vector<Piece> _pieces;
    std::vector<engine::Tween> _tweens;
};
