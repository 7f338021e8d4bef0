// The in-level overlay. Declared only with what the car, its ground sensor and the level
// controller call; built with the in-level menu work.
#pragma once

#include <string_view>

#include "driving/LevelGauges.h"
#include "driving/LevelHandler.h"
#include "driving/LevelRecords.h"
#include "engine/core/Component.h"

class UIManagerLevel : public engine::Component {
public:
    static inline engine::Ref<UIManagerLevel> Instance;

    engine::Ref<RPMIndicator> rPMIndikator;
    engine::Ref<KMIndikator> kMIndikator;
    engine::Ref<FuelIndicator> fuelIndicator;

    /// Shows the in-level interface at the start of a run.
    virtual void startShowUI() {}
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
};
