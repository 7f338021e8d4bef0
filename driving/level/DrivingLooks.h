// The looks the driving scenes are drawn with, read from data/looks/ before the first scene:
// the pickups' pictures, the props and markers, the nitro's flames, the wheels and the rims they wear
// (data/garage/wheel-rings.json with their pictures).
#pragma once

#include <filesystem>

namespace DrivingLooks {

/// Reads the look files under `dataFolder`/looks and the rims. Throws engine::data::DataFileError naming
/// the file and the field.
void Load(const std::filesystem::path& dataFolder);

}  // namespace DrivingLooks
