// The pickups' pictures, drawn from shapes at first use (the game ships no art): coins by
// value, the gem, the fuel gallon, the finish-line switch and the coin box.
#pragma once

#include <array>
#include <memory>

#include "engine/render/Sprite.h"

namespace PickupPictures {

/// The coin values that have a picture, smallest first.
inline constexpr std::array<int, 5> kCoinValues{1, 5, 10, 20, 50};

bool HasCoin(int value);
/// The picture of a coin of that value; throws std::invalid_argument without one.
std::shared_ptr<const engine::render::Sprite> Coin(int value);
/// The coin's radius in units (larger values make larger coins).
float CoinRadius(int value);
std::shared_ptr<const engine::render::Sprite> Gem();
std::shared_ptr<const engine::render::Sprite> FuelGallon();
std::shared_ptr<const engine::render::Sprite> Switch();
std::shared_ptr<const engine::render::Sprite> ClosedCoinBox();

/// Sizes in units, for the pickups' colliders.
inline constexpr float kGemWidth = 0.8f, kGemHeight = 0.7f;
inline constexpr float kGallonWidth = 0.8f, kGallonHeight = 1.0f;
inline constexpr float kCoinBoxWidth = 1.2f, kCoinBoxHeight = 0.9f;

}  // namespace PickupPictures
