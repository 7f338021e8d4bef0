// The sound popup's sliders.
#include "menus/AudioPopupMenu.h"

#include "core/AudioManager.h"
#include "menus/MenuScreens.h"
#include "menus/PopupInputs.h"

namespace {

/// Rebinds `slider` to set a volume and show its handle on or off.
void BindVolume(engine::ui::Slider* slider, engine::ui::Image* handle, const std::string& on,
                const std::string& off, void (AudioManager::*update)(float)) {
    // A screen without this slider is simply left unbound.
    if (!slider) return;
    // Show runs this on every opening, so the old listener goes first. Otherwise each reopening
    // would add another one, and a single move would set the volume several times.
    slider->onValueChanged().RemoveAllListeners();
    // The captures are copies, because the parameters are gone by the time the slider moves.
    // `update` picks which AudioManager volume this slider drives, so both sliders share this
    // code.
    slider->onValueChanged().AddListener([handle, on, off, update](float value) {
        if (AudioManager::Instance) (AudioManager::Instance.Get()->*update)(value);
        // Only an exact 0 or below shows the off sprite: 0.01 still counts as on.
        if (handle) handle->SetSprite(value > 0 ? on : off);
    });
}

/// Sets the slider; a value it already had still shows its handle.
void SetTo(engine::ui::Slider* slider, float value) {
    if (!slider) return;
    // Moving a slider at 0.5 to 0.5 is no change, so the listener is called by hand to pick the
    // handle sprite.
    if (slider->value() == value) slider->onValueChanged().Invoke(value);
    slider->SetValue(value);
}

}  // namespace

// Binds both sliders before setting either, so the starting volumes pass through the new listeners
// and the handles match them from the start.
void AudioPopupMenu::Show(std::function<void()> onClose) {
    onClosePopup = std::move(onClose);
    BindVolume(_soundSlider.Get(), _soundHandlerImg.Get(), _soundHandlerActiveSP,
               _soundHandlerDisableSP, &AudioManager::UpdateSoundVolome);
    BindVolume(_musicSlider.Get(), _musicHandlerImg.Get(), _musicHandlerActiveSP,
               _musicHandlerDisableSP, &AudioManager::UpdateMusicVolome);
    SetTo(_soundSlider.Get(), AudioManager::SoundVolome());
    SetTo(_musicSlider.Get(), AudioManager::MusicVolome());
}

// Called when the pointer lifts, through the listener BuildAudioPopupMenu adds. Does nothing when
// there is no AudioManager.
void AudioPopupMenu::OnSoundPointerUp() {
    if (AudioManager::Instance) AudioManager::Instance->SaveSoundVolome();
}

void AudioPopupMenu::OnMusicPointerUp() {
    if (AudioManager::Instance) AudioManager::Instance->SaveMusicVolome();
}

const ScreenSlots<AudioPopupMenu>& AudioSlots() {
    using Slots = ScreenSlots<AudioPopupMenu>;
    using D = AudioPopupMenu;
    // Joins the popup's own bindings with the slots each slider needs under its name. The sliders
    // themselves are not bound here: BuildAudioPopupMenu makes them from these slots.
    static const Slots slots(popup_inputs::Joined<Slots::Slot>(
        {
            Slots::Bind("backdrop", &D::__backGround),
            Slots::Bind("panel", &D::__panelRect),
            Slots::Bind("close", &D::__closeBtn),
            Slots::Bind("sound_handle", &D::_soundHandlerImg),
            Slots::Bind("music_handle", &D::_musicHandlerImg),
        },
        {popup_inputs::SliderSlots<D>("sound"), popup_inputs::SliderSlots<D>("music")}));
    return slots;
}

void BuildAudioPopupMenu(engine::GameObject& root) {
    root.AddComponent<engine::ui::RectTransform>();
    auto& popup = root.AddComponent<AudioPopupMenu>();
    const BuiltSlots built = menu_screens::Build(root, AudioPopupMenu::kScreenName, AudioSlots(), popup);
    // Needs the built slots, so it has to follow menu_screens::Build.
    popup._soundSlider = &popup_inputs::MakeSlider(built, "sound");
    popup._musicSlider = &popup_inputs::MakeSlider(built, "music");
    // Added once per popup. Show clears only the value listeners, so these last through every
    // reopening.
    popup._soundSlider->onPointerUp().AddListener([&popup] { popup.OnSoundPointerUp(); });
    popup._musicSlider->onPointerUp().AddListener([&popup] { popup.OnMusicPointerUp(); });
}
