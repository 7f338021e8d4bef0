// The adventure mini-map: a strip that scrolls with the car and shows the next coin box and the
// distance record ahead, or how far they are when beyond the strip; once the record is passed it
// counts the metres driven past it.
#pragma once

#include "driving/hud/MiniMap.h"
#include "engine/core/Vector.h"
#include "engine/ui/RectTransform.h"

class MiniMapAdventure : public MiniMap {
public:
    static inline engine::Ref<MiniMapAdventure> Instance;

    /// The next coin box beyond the strip, with its distance.
    engine::Ref<engine::GameObject> _coinBoxOut;
    DistanceLabel _coinBoxOutTxt;
    /// The next coin box's icon on the strip.
    engine::Ref<engine::ui::RectTransform> _coinBoxInMap;
    /// The record beyond the strip, with its distance.
    engine::Ref<engine::GameObject> _lastRecordOut;
    DistanceLabel _lastRecordOutTxt;
    /// The record's marker on the strip; it flies into the badge when passed.
    engine::Ref<engine::ui::RectTransform> _lastRecordInMap;
    /// Canvas units per metre along the strip.
    float __movementRateSpeed = 1.0f;
    /// The scrolling background lines.
    engine::Ref<engine::ui::RectTransform> __parentOfMoveLines;
    /// Its x is how far the lines scroll before they jump back (one line gap), canvas units.
    engine::Vector2 __movementLineSize{1, 1};
    /// The strip; its width spans __moveDistaceInMapMeter metres.
    engine::Ref<engine::ui::RectTransform> __parentItemsInMap;
    /// The record badge the marker flies to; hidden until the record is passed.
    engine::Ref<engine::ui::RectTransform> _recordTarget;
    DistanceLabel _extraRecordTxt;
    /// Metres driven past the old record, the most of the run.
    float _maxExtraDistance = 0.0f;

    /// World x of the next coin box not taken yet; shows the coin-box display.
    virtual void setNextCoinBoxDistance(int distance);
    /// Every coin box of the level has been taken: the coin-box display goes for good.
    virtual void DoneCoinBoxs();

    bool IsLastRecordPassed() const { return _isLastRecordPassed; }
    bool RecordAnimationPlaying() const { return _recordAnimationPlaying; }

    /// Also reads the adventure controller's record: it must wake after the controller.
    void Awake() override;

protected:
    void UpdateMap(float carPos) override;

private:
    /// The strip's x of an item `ahead` metres in front of the car.
    float StripX(float ahead) const;
    /// Shows `outMarker` with the distance when `ahead` lies beyond the strip, else hides it and
    /// places `icon`; returns true when beyond.
    bool ShowAhead(float ahead, engine::GameObject* outMarker, DistanceLabel& outText,
                   engine::ui::RectTransform* icon);
    void UpdateCoinBox(float carPos);
    void UpdateRecord();
    void ScrollLines(float carPos);
    void PlayRecordAnimation();

    float _lastCarPos = 0.0f;
    float _rangeOfBackPos = 0.0f;
    int _nextCoinBoxPos = 0;
    bool _isDoneCoinBoxes = true;
    int _lastRecordPos = 0;
    bool _isLastRecordPassed = false;
    float __moveDistaceInMapMeter = 0.0f;
    bool _recordAnimationPlaying = false;
    float _extraDistance = 0.0f;
};
