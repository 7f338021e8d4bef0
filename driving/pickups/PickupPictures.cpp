// Pickup pictures.
#include "driving/pickups/PickupPictures.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/data/DataFileReader.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/ShapeSprites.h"
#include "engine/render/SpriteFile.h"

namespace PickupPictures {
namespace {

// Names the pickup pictures, checks that a sprite file supplies them, and hands them out as
// sprites. Load comes first; the getters then look the image up by name and build a new sprite on
// each call. Coin pictures are named from their value, so kCoinValues decides which names are
// required and which values are accepted.
constexpr std::string_view kGem = "pickup_gem", kGallon = "pickup_fuel_gallon",
                           kSwitch = "pickup_switch", kCoinBox = "pickup_coin_box";

std::string CoinName(int value) { return "pickup_coin_" + std::to_string(value); }

// Four fixed names plus one per coin value, nine in all; a new coin value is required in the file
// without a change here.
std::vector<std::string> Needed() {
    std::vector<std::string> names{std::string(kGem), std::string(kGallon), std::string(kSwitch),
                                   std::string(kCoinBox)};
    for (int value : kCoinValues) names.push_back(CoinName(value));
    return names;
}

/// The picture centred on its object, at the pixels per unit the shapes are drawn with.
std::shared_ptr<const engine::render::Sprite> Picture(std::string_view name) {
    auto image = engine::render::ImageLibrary::Find(name);
    // An unregistered image gives null rather than an error.
    if (!image) return nullptr;
    return std::make_shared<const engine::render::Sprite>(
        std::move(image), engine::Vector2{0.5f, 0.5f},
        engine::render::ShapeSprites::kPixelsPerUnit);
}

}  // namespace

void Load(const std::filesystem::path& file, const std::filesystem::path& dataFolder) {
    const std::vector<std::string> names = engine::render::SpriteFile::Load(file, dataFolder);
    // Looks only at the names this file supplied, so a missing picture stops loading instead of
    // showing up later as an empty renderer.
    for (const std::string& needed : Needed())
        if (std::find(names.begin(), names.end(), needed) == names.end())
            throw engine::data::DataFileError(file.string() + ": /sprites: the picture '" + needed +
                                              "' is missing");
}

bool HasCoin(int value) {
    return std::find(kCoinValues.begin(), kCoinValues.end(), value) != kCoinValues.end();
}

// The radius grows by 0.04 per place in kCoinValues: 1 gives 0.28, 20 is at index 3 and gives
// 0.40. An unlisted value counts as index 5 and gives 0.48.
float CoinRadius(int value) {
    const auto tier =
        std::find(kCoinValues.begin(), kCoinValues.end(), value) - kCoinValues.begin();
    return 0.28f + 0.04f * static_cast<float>(tier);
}

std::shared_ptr<const engine::render::Sprite> Coin(int value) {
    if (!HasCoin(value))
        throw std::invalid_argument("no picture for a coin of value " + std::to_string(value));
    return Picture(CoinName(value));
}

std::shared_ptr<const engine::render::Sprite> Gem() { return Picture(kGem); }
std::shared_ptr<const engine::render::Sprite> FuelGallon() { return Picture(kGallon); }
std::shared_ptr<const engine::render::Sprite> Switch() { return Picture(kSwitch); }
std::shared_ptr<const engine::render::Sprite> ClosedCoinBox() { return Picture(kCoinBox); }

}  // namespace PickupPictures
