// The home screen's tab bar: which of the three level tabs is drawn active, and the slide to the
// tab's part.
#pragma once

#include <string>

#include "driving/level/LevelRecords.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

class SliderLevels;

class LevelsShower : public engine::Component {
public:
    static constexpr const char* kChangeTabSound = "Change tab";

    // Scene data; the taxi tab is the missions tab.
    engine::Ref<SliderLevels> _sliderLevels;
    engine::Ref<engine::ui::RectTransform> _taxiTabBtn, _adventureTabBtn, _eventTabBtn;
    engine::Ref<engine::ui::Image> _taxiTabBtnImg, _adventureTabBtnImg, _eventTabBtnImg;
    std::string _ActiveTabBtnSp = "tab_active";
    std::string _DisableTabBtnSp = "tab_disabled";
    engine::Ref<engine::ui::LayoutGroup> _TabBtnsParent;

    /// Draws `levelType` as the chosen tab and slides to its part; nothing when it is the tab
    /// already drawn. `isPartLocked` is not used.
    void UpdateTabsView(LevelType levelType, bool isPartLocked);

    LevelType currentLevelTypeSelected() const { return _currentLevelTypeSelected; }

    void Awake() override;

private:
    LevelType _currentLevelTypeSelected = LevelType::None;
    bool _isFirstSwitch = true;
};
