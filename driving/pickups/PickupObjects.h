// Makes the pickups' scene objects: picture, trigger collider, layers and component.
#pragma once

#include "driving/pickups/CoinBox.h"
#include "driving/pickups/CoinCollectableGamePlay.h"
#include "driving/pickups/CollectableSwitchCollectableGamePlay.h"
#include "driving/pickups/FuelGallonCollectableGamePlay.h"
#include "driving/pickups/GemCollectableGamePlay.h"
#include "engine/core/Engine.h"

namespace PickupObjects {

/// "Coin " + value; `withTrigger` false for a coin that only flies (the coin box's burst).
CoinCollectableGamePlay& Coin(engine::Engine& engine, engine::Transform* parent, engine::Vector2 at,
                              int amount, bool withTrigger = true);
/// "Gem " + id.
GemCollectableGamePlay& Gem(engine::Engine& engine, engine::Transform* parent, engine::Vector2 at,
                            int id);
FuelGallonCollectableGamePlay& FuelGallon(engine::Engine& engine, engine::Transform* parent,
                                          engine::Vector2 at);
CoinBox& Box(engine::Engine& engine, engine::Transform* parent, engine::Vector2 at, int amount);
/// The switch hovers above `anchor` (the switch places itself when it wakes).
CollectableSwitchCollectableGamePlay& Switch(engine::Engine& engine, engine::Vector2 anchor);

}  // namespace PickupObjects
