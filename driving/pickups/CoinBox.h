// An adventure coin box: paid at once by the adventure controller, it opens and bursts into
// coins that fly to the coin counter.
#pragma once

#include "driving/pickups/CollectableGamePlay.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"

class CoinBox : public CollectableGamePlay {
public:
    engine::Ref<engine::render::Animator> _highlightCoinBoxAnimator;
    /// The closed box, hidden once it is opened.
    engine::Ref<engine::render::SpriteRenderer> _coinBoxImage;
    /// Coins the box is worth; set by the adventure controller.
    int amount = 0;

    /// Game seconds the opened box stays before it is put away.
    static constexpr float kHideDelay = 0.1f;

protected:
    void OnTaken() override;
};

namespace Collectable {

/// The parent of a level's coin boxes.
class CoinBoxManager : public engine::Component {
public:
    int totalCoins = 0;

    /// Sums the amount of every coin box below this object.
    void RefreshTotal();
};

}  // namespace Collectable
