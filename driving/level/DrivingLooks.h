// The looks the driving scenes are drawn with, read from data/looks/ before the first scene:
// the pickups' pictures, the props and markers, the wheels.
#pragma once

#include <filesystem>

namespace DrivingLooks {

/// Reads the look files under `dataFolder`/looks. Throws engine::data::DataFileError naming
/// the file and the field.
void Load(const std::filesystem::path& dataFolder);

}  // namespace DrivingLooks
