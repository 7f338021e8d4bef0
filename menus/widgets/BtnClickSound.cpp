// Button click sounds.
#include "menus/widgets/BtnClickSound.h"

#include "core/AudioManager.h"

// Hooks one listener onto the button's click event; the sound name is copied when Awake runs, so
// changing it later has no effect.
void BtnClickSound::Awake() {
    if (!btn) btn = GetComponent<engine::ui::Button>();
    if (!btn) return;
    btn->onClick().AddListener([name = _clickSoundName] { AudioManager::PlaySound(name); });
}
