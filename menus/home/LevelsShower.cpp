// Drawing the level tabs.
#include "menus/home/LevelsShower.h"

#include "core/AudioManager.h"
#include "engine/ui/LayoutRebuilder.h"
#include "menus/home/SliderLevels.h"

// With None as the current tab, the first real tab passes the early return in UpdateTabsView and
// is drawn.
void LevelsShower::Awake() {
    _currentLevelTypeSelected = LevelType::None;
    _isFirstSwitch = true;
}

void LevelsShower::UpdateTabsView(LevelType levelType, bool /*isPartLocked*/) {
    if (levelType == _currentLevelTypeSelected) return;
    // The tab drawn when the menu opens is no change the player made.
    if (!_isFirstSwitch) AudioManager::PlaySound(kChangeTabSound);
    _isFirstSwitch = false;
    _currentLevelTypeSelected = levelType;
    // The slider keeps its own first-call flag, so the opening tab jumps into place there just as
    // it is silent here.
    if (_sliderLevels) _sliderLevels->GoToPart(levelType);
    for (engine::ui::RectTransform* tab :
         {_taxiTabBtn.Get(), _adventureTabBtn.Get(), _eventTabBtn.Get()})
        if (tab) tab->transform().SetLocalScale({1, 1, 1});
    // Compares each button's own type with the chosen one, so a single tab gets the active sprite.
    const auto draw = [this](engine::ui::Image* image, LevelType tab, LevelType shown) {
        if (image) image->SetSprite(tab == shown ? _ActiveTabBtnSp : _DisableTabBtnSp);
    };
    // Another type, such as None, leaves the sprites as they were.
    if (levelType == LevelType::adventure || levelType == LevelType::mission ||
        levelType == LevelType::Event) {
        draw(_adventureTabBtnImg.Get(), LevelType::adventure, levelType);
        draw(_taxiTabBtnImg.Get(), LevelType::mission, levelType);
        draw(_eventTabBtnImg.Get(), LevelType::Event, levelType);
    }
    if (_TabBtnsParent)
        engine::ui::LayoutRebuilder::MarkLayoutForRebuild(engine::ui::RequireRect(*_TabBtnsParent));
}
