// The in-level overlay. Declared only with what the car, its ground sensor, the level
// controller and the pickups call; built with the in-level menu work.
#pragma once

#include <string_view>

#include "driving/LevelGauges.h"
#include "driving/LevelHandler.h"
#include "driving/LevelRecords.h"
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

class UIManagerLevel : public engine::Component {
public:
    static inline engine::Ref<UIManagerLevel> Instance;

    engine::Ref<RPMIndicator> rPMIndikator;
    engine::Ref<KMIndikator> kMIndikator;
    engine::Ref<FuelIndicator> fuelIndicator;

    /// Where taken coins fly; empty when the screen has no coin counter.
    engine::Ref<engine::ui::RectTransform> _coinViewr;
    /// Where taken gems fly.
    engine::Ref<engine::ui::RectTransform> _gemViewer;
    /// The fuel gauge's rectangle, where taken fuel gallons fly.
    engine::Ref<engine::ui::RectTransform> _fuelViwer;
    /// The collectables canvas, where the finish-line switch flies.
    engine::Ref<engine::ui::RectTransform> _collectableCanvas;

    virtual void HideStartGuide() {}
    virtual void HideGamePlayItems() {}
    virtual void ShowEndMenu(const Level& /*levelInfo*/) {}
    virtual void ShowLossMenu(const Level& /*levelInfo*/, CauseOfLoss /*causeOfLoss*/) {}
    /// The air-time banner with its (shaped) text.
    virtual void ShowAirTime(std::string_view /*text*/) {}
    virtual void HideAirTimeViewr() {}
    /// The flip banner with its (shaped) text.
    virtual void ShowFlipViewr(std::string_view /*text*/) {}
    /// Shows this coin value on the in-level coin counter.
    virtual void UpdateCoinResourceViewr(int /*coins*/) {}
    /// Shows this gem value on the in-level gem counter.
    virtual void UpdateGemResourceViewr(int /*gems*/) {}
};
