// The main menu's sound manager.
#include "core/MainAudioManager.h"

// Plays one looping-independent piece of menu music from Start and recomputes its volume whenever
// the music volume or the force factor changes.
void MainAudioManager::StopBackgroundMusic() {
    auto* menu = dynamic_cast<MainAudioManager*>(Instance.Get());
    if (menu && menu->_musicAudioSource) menu->_musicAudioSource->Stop();
}

void MainAudioManager::UpdateMusicVolome(float volome) {
    AudioManager::UpdateMusicVolome(volome);
    if (_musicAudioSource)
        _musicAudioSource->SetVolume(_ForceVolumeFactor * musicVolome_ * _musicBackground.volume);
}

void MainAudioManager::setForceVolumeFactor(float factor) {
    _ForceVolumeFactor = factor;
    // Passing the current volume back reapplies the product: factor 0.5, music volume 0.8 and clip
    // volume 0.5 give 0.2.
    UpdateMusicVolome(musicVolome_);
}

void MainAudioManager::Awake() {
    Instance = this;
    WakeShared();
}

void MainAudioManager::Start() {
    if (!_musicAudioSource) return;
    _musicAudioSource->SetVolume(musicVolome_ * _musicBackground.volume);
    _musicAudioSource->clip = _musicBackground.clip;
    _musicAudioSource->pitch = _musicBackground.pitch;
    _musicAudioSource->Play();
}
