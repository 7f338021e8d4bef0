// Reading the car sound data (data/sounds/managers/cars.json): each car template's engine, gas
// and named sounds.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "driving/car/CarSoundSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/data/DataFileReader.h"

/// The sound settings of each car, by car template name.
using CarSoundsByCar = std::map<std::string, CarSoundSettings, std::less<>>;

/// Reads and checks the file; every clip it names must be in the clip library.
class CarSoundsFile {
public:
    explicit CarSoundsFile(const engine::audio::ClipLibrary& clips) : clips_(clips) {}

    /// Throws engine::data::DataFileError naming the file and the field.
    CarSoundsByCar Read(const std::filesystem::path& file) const;

private:
    CarSoundSettings ReadCar(const engine::data::DataFileReader& car) const;
    /// The engine loop's clip and its pitch and volume ranges.
    void ReadEngine(const engine::data::DataFileReader& engine, CarSoundSettings& settings) const;
    void ReadStart(const engine::data::DataFileReader& start, CarSoundSettings& settings) const;
    void ReadGas(const engine::data::DataFileReader& gas, CarSoundSettings& settings) const;
    std::vector<CarAudio> ReadSounds(const engine::data::DataFileReader& car) const;

    const engine::audio::ClipLibrary& clips_;
};
