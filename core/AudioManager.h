// The scene's sound manager: named sound effects, the stored sound and music volumes and the
// records the managers are set up with. Each scene has one manager of a subclass.
#pragma once

#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/time/Routine.h"

/// One named sound of a manager.
struct Audio {
    std::string name;
    engine::audio::ClipRef clip;
    float volume = 1.0f;  ///< 0..1
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    /// May restart while it is still playing.
    bool canRePlayAtRun = false;
    /// The player made for it when the manager wakes.
    engine::Ref<engine::audio::AudioSource> source;
};

enum class DialogType { StartGame = 0, EndGame, DeadDriver, DeadPassenger, OutOfFuel, FailBar };
/// The type's name: "StartGame", "EndGame", ... (also its rotation item's storage key).
std::string_view DialogTypeName(DialogType type);

enum class EnvironmentsName { City = 0, Jungle, Highland, Farm, Desert, Beach };
/// "City", "Jungle", ...
std::string_view EnvironmentsNameText(EnvironmentsName name);

struct DialogAudio {
    std::string name;  ///< a label only
    DialogType dialogType = DialogType::StartGame;
    engine::audio::ClipRef clip;
    float volume = 1.0f;
};

/// Music shared between scenes.
struct BackgroundMusicItem {
    float volume = 1.0f;
    float pitch = 1.0f;
    engine::audio::ClipRef musicClip;
};

struct EnvironmentMusic {
    EnvironmentsName environmentType = EnvironmentsName::City;
    std::shared_ptr<const BackgroundMusicItem> backgroundMusicItem;
};

class AudioManager : public engine::Component {
public:
    /// The registered manager of the current scene.
    static inline engine::Ref<AudioManager> Instance;

    static constexpr std::string_view SUOND_KEY = "soundKey";
    static constexpr std::string_view MUSIC_KEY = "musicKey";

    /// The scene's named sounds; the first of a name is the one played.
    std::vector<Audio> _sounds;

    /// The registered manager's `playSound`; nothing without one.
    static void PlaySound(std::string_view soundName);
    /// Plays "Regular btn click".
    static void PlayConfirmSound();
    /// The registered manager's `stopSound`; nothing without one.
    static void StopSound(std::string_view soundName);
    /// The registered manager's sound volume, 0..1; the stored one when none is registered.
    static float SoundVolome();
    /// The registered manager's music volume, 0..1; the stored one when none is registered.
    static float MusicVolome();

    /// Sets the music volume (0..1), logs it and stores it.
    virtual void UpdateMusicVolome(float volome);
    /// Sets the sound volume (0..1) and stores it.
    virtual void UpdateSoundVolome(float volome);
    virtual void SaveMusicVolome();
    virtual void SaveSoundVolome();
    virtual void playSound(std::string_view soundName);
    virtual void stopSound(std::string_view soundName);

    void OnDestroy() override;

protected:
    /// The three players of a level manager.
    struct LevelPlayers {
        engine::Ref<engine::audio::AudioSource> radio;   ///< the radio tuning effect
        engine::Ref<engine::audio::AudioSource> dialog;  ///< voice lines
        engine::Ref<engine::audio::AudioSource> music;
    };
    LevelPlayers AddLevelPlayers(const Audio& radioSound);

    /// Reads the stored volumes and makes a player for every sound.
    void WakeShared();
    /// A player on this object set up as `settings` says.
    engine::Ref<engine::audio::AudioSource> AddPlayer(
        const engine::audio::AudioSourceSettings& settings);
    /// Lowers `player`'s volume by 0.005 a frame and stops it at 0.
    engine::Routine FadeOutAndStop(engine::Ref<engine::audio::AudioSource> player);
    /// A uniformly chosen index below `count` (which must be above 0).
    std::size_t RandomIndex(std::size_t count);

    float soundVolome_ = 1.0f;
    float musicVolome_ = 1.0f;

private:
    Audio* FindSound(std::string_view soundName);
    static float LoadVolume(std::string_view key);

    std::mt19937 random_{std::random_device{}()};
};
