// The sound popup of the main menu: the sliders set and store the
// volumes, the handle shows off at 0, and the next opening starts at the stored volumes.
#include <gtest/gtest.h>

#include "core/DataManager.h"
#include "menus/AudioPopupMenu.h"
#include "tests/menus/MainMenuFixture.h"
#include "tests/support/Taps.h"

namespace {
using namespace menu_test;

class SoundPopupTest : public MenuSceneTest {
protected:
    static float Stored(std::string_view key) {
        return DataSaving::DataManager::LoadFloatData(key, false);
    }
};

TEST_F(SoundPopupTest, VolumesAreStoredAsTheSlidersMoveAndOpenAgainAsStored) {
    popups->ShowSoundSettingPopup();
    engine().Advance(0.5);
    auto& sound = *engine().FindObjectOfType<AudioPopupMenu>();
    EXPECT_FLOAT_EQ(sound._musicSlider->value(), 1.0f);
    EXPECT_EQ(sound._musicHandlerImg->sprite(), sound._musicHandlerActiveSP);

    test_support::TapAcross(engine(), *sound._musicSlider, 0.0f);
    test_support::TapAcross(engine(), *sound._soundSlider, 0.5f);
    EXPECT_EQ(sound._musicHandlerImg->sprite(), sound._musicHandlerDisableSP);
    EXPECT_EQ(sound._soundHandlerImg->sprite(), sound._soundHandlerActiveSP);
    EXPECT_FLOAT_EQ(Stored(AudioManager::MUSIC_KEY), 0.0f);
    EXPECT_NEAR(Stored(AudioManager::SUOND_KEY), 0.5f, 0.02f);
    test_support::TapCentre(engine(), *sound.__closeBtn);
    engine().Advance(0.5);
    EXPECT_EQ(engine().FindObjectOfType<AudioPopupMenu>(), nullptr);

    // A scene without its sound manager reads the stored volumes.
    AudioManager::Instance.Reset();
    popups->ShowSoundSettingPopup();
    engine().Advance(0.5);
    auto* again = engine().FindObjectOfType<AudioPopupMenu>();
    ASSERT_NE(again, nullptr);
    EXPECT_FLOAT_EQ(again->_musicSlider->value(), 0.0f);
    EXPECT_EQ(again->_musicHandlerImg->sprite(), again->_musicHandlerDisableSP);
    EXPECT_NEAR(again->_soundSlider->value(), 0.5f, 0.02f);
    AudioManager::Instance = audio;
}

}  // namespace
