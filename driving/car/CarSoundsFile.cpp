// Reading the car sound data.
#include "driving/car/CarSoundsFile.h"

#include "core/SoundFields.h"

using engine::data::DataFileReader;

namespace {

/// A pitch range: both above 0, the lowest first.
std::pair<float, float> PitchRange(const DataFileReader& node) {
    const float low = node.Positive("minPitch");
    const float high = node.Positive("maxPitch");
    // Equal values are allowed and give a fixed pitch. A reversed range would make the pitch span
    // in CarSoundSystem negative, lowering the pitch as the wheel speeds up.
    if (high < low) node.Fail("maxPitch", "expected at least minPitch");
    return {low, high};
}

/// A volume range: both 0..1, the lowest first.
std::pair<float, float> VolumeRange(const DataFileReader& node) {
    const float low = SoundFields::Volume(node, "minVolume");
    const float high = SoundFields::Volume(node, "maxVolume");
    // Equal values pass and keep the loop at one volume with and without gas.
    if (high < low) node.Fail("maxVolume", "expected at least minVolume");
    return {low, high};
}

/// Seconds, 0 or more.
float Delay(const DataFileReader& node, float fallback) {
    const float seconds = node.Number("delay", fallback);
    if (seconds < 0.0f) node.Fail("delay", "expected 0 or more seconds");
    return seconds;
}

}  // namespace

// Each top-level name is a car and becomes the key that CarSoundLibrary::Attach looks up, so it
// must match the name given there for the car to have sounds.
CarSoundsByCar CarSoundsFile::Read(const std::filesystem::path& file) const {
    return engine::data::ReadDataFile(file, [this](const DataFileReader& top) {
        CarSoundsByCar cars;
        for (const std::string& car : top.Names()) cars.emplace(car, ReadCar(top.Child(car)));
        return cars;
    });
}

CarSoundSettings CarSoundsFile::ReadCar(const DataFileReader& car) const {
    CarSoundSettings settings;
    ReadEngine(car.Child("engine"), settings);
    ReadStart(car.Child("start"), settings);
    // Without this part startGazClip stays empty, and CarSoundSystem then makes no gas players.
    if (car.Has("gas")) ReadGas(car.Child("gas"), settings);
    settings._audios = ReadSounds(car);
    return settings;
}

void CarSoundsFile::ReadEngine(const DataFileReader& engine, CarSoundSettings& settings) const {
    // Only the clip is taken here; the loop's pitch and volume come from the ranges below, as they
    // change with the gas.
    settings._carClip = SoundFields::Clip(engine, clips_).clip;
    std::tie(settings._minPitchCarEngine, settings._maxPitchCarEngine) = PitchRange(engine);
    std::tie(settings._minVolumeCarEngine, settings._maxVolumeCarEngine) = VolumeRange(engine);
}

void CarSoundsFile::ReadStart(const DataFileReader& start, CarSoundSettings& settings) const {
    const Audio clip = SoundFields::Clip(start, clips_);
    settings._carStartClip = clip.clip;
    settings._startVolume = clip.volume;
    settings._startPitch = clip.pitch;
    // The value already in settings, 0.5 by default, stands when the file gives no delay.
    settings._delayForPlayCarEngineSound = Delay(start, settings._delayForPlayCarEngineSound);
}

void CarSoundsFile::ReadGas(const DataFileReader& gas, CarSoundSettings& settings) const {
    const DataFileReader startNode = gas.Child("start");
    // The loop is read along with the start because CarSoundSystem tests only the start clip
    // before it makes both players.
    const DataFileReader loopNode = gas.Child("loop");
    const Audio start = SoundFields::Clip(startNode, clips_);
    const Audio loop = SoundFields::Clip(loopNode, clips_);
    settings.startGazClip = start.clip;
    settings.startGazVolume = start.volume;
    settings.startGazPitch = start.pitch;
    // The delay belongs to the gas part itself, not to its start part.
    settings.delayForPlayGazLoopClip = Delay(gas, 0.0f);
    settings.gazLoopClip = loop.clip;
    settings.gazLoopVolume = loop.volume;
    settings.gazLoopPitch = loop.pitch;
}

std::vector<CarAudio> CarSoundsFile::ReadSounds(const DataFileReader& car) const {
    std::vector<CarAudio> sounds;
    for (const DataFileReader& entry : car.OptionalObjects("sounds")) {
        CarAudio sound{SoundFields::NamedSound(entry, clips_),
                       entry.Flag("canPlayOutOfGamePlay", false)};
        // Checked before the entry joins the list, so it is not compared with itself. FindSound
        // returns the first match, so a second sound of the same name could not be reached.
        SoundFields::RejectRepeatedName(entry, sound, sounds);
        sounds.push_back(std::move(sound));
    }
    return sounds;
}
