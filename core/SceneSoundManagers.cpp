// The scenes' sound managers.
#include "core/SceneSoundManagers.h"

#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace SceneSoundManagers {
namespace {

/// By SceneKind.
constexpr const char* kTemplates[] = {"Main Audio Manager", "Mission Audio Manager",
                                      "Adventure Audio Manager"};

// The enum value is the index, so kTemplates must keep the order of SceneKind and gain an entry
// with each new kind. Adventure is 2 and gives "Adventure Audio Manager".
const char* TemplateOf(SceneKind kind) { return kTemplates[static_cast<int>(kind)]; }

// One of three overloads: RegisterTemplate calls Fill with its manager and record types, and these
// choose the right one. A new manager type needs its own overload.
void Fill(MainAudioManager& manager, const MainMenuSounds& sounds) {
    manager._sounds = sounds.sounds;
    manager._musicBackground = sounds.music;
    // The menu music loops for as long as the menu shows; the manager starts it.
    manager._musicAudioSource = &manager.gameObject().AddComponent<engine::audio::AudioSource>(
        engine::audio::AudioSourceSettings{.clip = sounds.music.clip,
                                           .volume = sounds.music.volume,
                                           .pitch = sounds.music.pitch,
                                           .loop = true,
                                           .playOnAwake = false});
}

// Makes no audio source, unlike the main menu's overload; the manager only receives its records.
void Fill(MissionAudioManager& manager, const MissionSounds& sounds) {
    manager._sounds = sounds.sounds;
    manager._environmentMusics = sounds.environmentMusics;
    manager._changeFrecuencyFMSound = sounds.radioTuning;
    manager.dialogsVolume = sounds.dialogsVolume;
    manager._diaogsAudio = sounds.dialogs;
}

// The starting music volume is kept apart from the volume each track carries in its own music
// item.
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
    // The builder outlives this call and may run for many scenes, so it holds the records through
    // a shared pointer. Const keeps one scene's manager from changing what the next one gets.
    auto shared = std::make_shared<const Records>(std::move(records));
    engine.templates().Register(name, [shared](engine::GameObject& root) {
        // The three kinds get the same object name, so a search for kObjectName works in whichever
        // scene is loaded. The template's own name serves only to register and instantiate it.
        root.SetName(std::string(kObjectName));
        Fill(root.AddComponent<Manager>(), *shared);
    });
}

}  // namespace

// Takes the sounds by value and moves each part into its own template, so a caller that no longer
// needs them can hand them over without a copy.
void Register(engine::Engine& engine, SceneSounds sounds) {
    RegisterTemplate<MainAudioManager>(engine, TemplateOf(SceneKind::MainMenu),
                                       std::move(sounds.mainMenu));
    RegisterTemplate<MissionAudioManager>(engine, TemplateOf(SceneKind::Mission),
                                          std::move(sounds.mission));
    RegisterTemplate<AdventureAudioManager>(engine, TemplateOf(SceneKind::Adventure),
                                            std::move(sounds.adventure));
}

void RegisterFile(engine::Engine& engine, const std::filesystem::path& file) {
    const auto* audio = engine.GetModule<engine::audio::AudioSystem>();
    // Returning here leaves the templates unregistered, which Add later treats as nothing to do.
    if (!audio) return;
    // The whole file is read before Register is called, so an error in the data leaves none of the
    // three templates registered from it.
    Register(engine, SceneSoundsFile(audio->clips()).Read(file));
}

void Add(engine::Engine& engine, SceneKind kind) {
    // The test lets a scene be built in a run without audio, where this template was never
    // registered.
    if (engine.templates().Has(TemplateOf(kind))) engine.Instantiate(TemplateOf(kind));
}

}  // namespace SceneSoundManagers
