// The sound settings popup: the sound-effect and music volume sliders, each stored as it moves
// and once more when the finger lifts. Opened from the settings popup and from a level's pause
// menu, where the game is frozen: its animations run on real time.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "menus/PopupMenu.h"
#include "menus/ScreenSlots.h"

class AudioPopupMenu : public PopupMenu {
public:
    static constexpr const char* kTemplateName = "AudioPopupMenu";
    static constexpr const char* kScreenName = "sound-settings";

    // Template data.
    engine::Ref<engine::ui::Slider> _soundSlider;
    engine::Ref<engine::ui::Slider> _musicSlider;
    engine::Ref<engine::ui::Image> _soundHandlerImg;
    engine::Ref<engine::ui::Image> _musicHandlerImg;
    std::string _soundHandlerActiveSP = "slider_handle_on";
    std::string _soundHandlerDisableSP = "slider_handle_off";
    std::string _musicHandlerActiveSP = "slider_handle_on";
    std::string _musicHandlerDisableSP = "slider_handle_off";

    /// Opens the popup at the current volumes; `onClose` runs when it closes.
    virtual void Show(std::function<void()> onClose);
    /// The finger left a slider: its volume is stored once more.
    void OnSoundPointerUp();
    void OnMusicPointerUp();
};

const ScreenSlots<AudioPopupMenu>& AudioSlots();
void BuildAudioPopupMenu(engine::GameObject& root);
