// The adventure stop panel.
#include "driving/hud/UIManagerLevelAdventure.h"

#include "core/KelMath.h"
#include "core/Texts.h"
#include "driving/car/Car.h"
#include "driving/hud/MiniMapAdventure.h"

namespace {

using KelTools::Math::KelMath;

// Used only for the status line of a new record.
constexpr engine::render::Color kRecordColor{0.45f, 0.83f, 0.0f, 1.0f};

void SetText(engine::ui::Text* text, std::string_view value) {
    if (text) text->SetText(std::string(value));
}

}  // namespace

// 1250 becomes "1 250" followed by the unit text.
std::string UIManagerLevelAdventure::MetresText(int metres) {
    // The number comes first in reading order, the unit (with its leading blanks) after it.
    return KelMath::ToStingInt3Space(metres) + Texts::Get("metres");
}

void UIManagerLevelAdventure::showLossMenuPart2(const Level& levelInfo) {
    // Read before the base call, because the base sets the flag while opening the panel; read
    // afterwards it would be true even on the first filling, and the adventure part would never be
    // written.
    const bool first = !isStopPanelShowed();
    UIManagerLevel::showLossMenuPart2(levelInfo);
    if (!first) return;
    // Off by default; the two record cases below switch it on again.
    if (_adventureImage_StopMenu) _adventureImage_StopMenu->SetActive(false);
    SetText(_recordDistanceTitleTxt_StopMenu.Get(), Texts::Get("record_title"));
    // Null when the level carries no adventure data, and the record then shows as 0 metres.
    const auto* record = dynamic_cast<const AdventureLevelData*>(levelInfo.levelData.get());
    SetText(_recordDistanceValueTxt_StopMenu.Get(), MetresText(record ? record->lRD : 0));
    SetText(__rewardCoinCountTxt_StopPanel.Get(),
            KelMath::ToStingInt3Space(adventureRecord.allCoinBoxsAmountRecived));
    // Tested before isNewRecord, so a run flagged as both counts as a first record. The parent row
    // of the distance title is hidden, and the status line replaces the cause of loss.
    if (adventureRecord.isFirstRecord) {
        if (_adventureImage_StopMenu) _adventureImage_StopMenu->SetActive(true);
        if (_currentDistanceTitleTxt_StopMenu)
            if (engine::Transform* row = _currentDistanceTitleTxt_StopMenu->transform().parent())
                row->gameObject().SetActive(false);
        SetText(_DoneStutusTxt_StopPanel.Get(), Texts::Get("first_record"));
        return;
    }
    if (adventureRecord.isNewRecord) {
        if (_adventureImage_StopMenu) _adventureImage_StopMenu->SetActive(true);
        SetText(_DoneStutusTxt_StopPanel.Get(), Texts::Get("new_record"));
        if (_DoneStutusTxt_StopPanel) _DoneStutusTxt_StopPanel->SetColor(kRecordColor);
        SetText(_currentDistanceTitleTxt_StopMenu.Get(), Texts::Get("raise_title"));
        // The cast drops the fraction: 37.9 shows as 37. Without a mini map the value text is left
        // as it is.
        if (MiniMapAdventure::Instance)
            SetText(_currentDistanceValueTxt_StopMenu.Get(),
                    MetresText(static_cast<int>(MiniMapAdventure::Instance->_maxExtraDistance)));
        return;
    }
    SetText(_DoneStutusTxt_StopPanel.Get(), Texts::Get("behind_record"));
    SetText(_currentDistanceTitleTxt_StopMenu.Get(), Texts::Get("driven_title"));
    // Without a controller or a car the driven distance is 0.
    const LevelHandler* run = Controller();
    const Car* car = run ? run->carCS.Get() : nullptr;
    SetText(_currentDistanceValueTxt_StopMenu.Get(),
            MetresText(car ? car->RecordedDistanceInLevel() : 0));
}

// Called from the base part 2 when the double reward was watched, before the adventure texts are
// written. Only the road coins are doubled: 150 collected shows 300.
void UIManagerLevelAdventure::ShowAdCalculatedTxtInStopMenu() {
    const LevelHandler* run = Controller();
    SetText(__roadCoins_adZarbDar2Text_stopPanel.Get(),
            DoubledText(run ? run->ReceiveCoinsRoad : 0));
    RevealDoubledTexts({__roadCoinsX2Animator_stopPanel});
}
