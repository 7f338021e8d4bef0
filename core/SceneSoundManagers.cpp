// The level scenes' sound managers.
#include "core/SceneSoundManagers.h"

#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace SceneSoundManagers {
namespace {

constexpr const char* kMissionTemplate = "Mission Audio Manager";
constexpr const char* kAdventureTemplate = "Adventure Audio Manager";

void Fill(MissionAudioManager& manager, const MissionSounds& sounds) {
    manager._sounds = sounds.sounds;
    manager._environmentMusics = sounds.environmentMusics;
    manager._changeFrecuencyFMSound = sounds.radioTuning;
    manager.dialogsVolume = sounds.dialogsVolume;
    manager._diaogsAudio = sounds.dialogs;
}

void Fill(AdventureAudioManager& manager, const AdventureSounds& sounds) {
    manager._sounds = sounds.sounds;
    manager._musicVolumeAtStart = sounds.musicVolumeAtStart;
    manager._bgMusics = sounds.tracks;
    manager._changeFrecuencyFMSound = sounds.radioTuning;
    manager._diaogsAudios = sounds.dialogs;
}

/// The records are shared by every scene made from the template; each manager gets a copy.
template <typename Manager, typename Records>
void RegisterTemplate(engine::Engine& engine, const char* name, Records records) {
    auto shared = std::make_shared<const Records>(std::move(records));
    engine.templates().Register(name, [shared](engine::GameObject& root) {
        root.SetName(std::string(kObjectName));
        Fill(root.AddComponent<Manager>(), *shared);
    });
}

}  // namespace

void Register(engine::Engine& engine, SceneSounds sounds) {
    RegisterTemplate<MissionAudioManager>(engine, kMissionTemplate, std::move(sounds.mission));
    RegisterTemplate<AdventureAudioManager>(engine, kAdventureTemplate,
                                            std::move(sounds.adventure));
}

void RegisterFile(engine::Engine& engine, const std::filesystem::path& file) {
    const auto* audio = engine.GetModule<engine::audio::AudioSystem>();
    if (!audio) return;
    Register(engine, SceneSoundsFile(audio->clips()).Read(file));
}

void Add(engine::Engine& engine, SceneKind kind) {
    const char* name = kind == SceneKind::Adventure ? kAdventureTemplate : kMissionTemplate;
    if (engine.templates().Has(name)) engine.Instantiate(name);
}

}  // namespace SceneSoundManagers
