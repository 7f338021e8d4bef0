// The celebration over the main menu: a burst of coloured paper bits that drift down across the
// whole screen, fluttering and spinning, after which the effect removes itself.
#pragma once

#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/ui/RectTransform.h"

class FallingConfetti : public engine::Component {
public:
    static constexpr const char* kTemplateName = "FallingConfetti";

    int pieceCount = 80;
    /// Seconds of real time from the burst until the effect removes itself; by then every
    /// piece has fallen below the screen.
    float lifetime = 4.5f;

    void Start() override;
    void Update() override;

private:
    struct Piece {
        engine::Ref<engine::ui::RectTransform> rect;
        engine::Vector2 position;  ///< screen pixels, before the flutter
        float fallSpeed;           ///< screen heights a second
        float flutter;             ///< sideways reach, screen pixels
        float phase;               ///< radians
        float spin;                ///< degrees a second
    };
    void SpawnPiece(int index);

    std::vector<Piece> _pieces;
    std::mt19937 _random{std::random_device{}()};
    float _age = 0;  ///< seconds of real time since the burst
};
