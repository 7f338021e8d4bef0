// The pickups' pictures: coins by value, the gem, the fuel gallon, the finish-line switch and
// the coin box, drawn from the sprite recipes of a data file (data/looks/pickups.json).
#pragma once

#include <array>
#include <filesystem>
#include <memory>

#include "engine/render/Sprite.h"

namespace PickupPictures {

/// The coin values that have a picture, smallest first.
inline constexpr std::array<int, 5> kCoinValues{1, 5, 10, 20, 50};

/// Registers the pictures of `file` (a sprite file; a sprite's "file" is a path under
/// `dataFolder`). Throws engine::data::DataFileError naming the file and the field, also when a
/// picture the pickups show is missing.
void Load(const std::filesystem::path& file, const std::filesystem::path& dataFolder);

bool HasCoin(int value);
/// The picture of a coin of that value; throws std::invalid_argument without one. Each picture
/// is null until Load registered it.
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
