// The adventure mini-map.
#include "driving/hud/MiniMapAdventure.h"

#include <algorithm>

#include "driving/hud/RecordFlight.h"
#include "driving/run/LevelHandlerAdventure.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

// Turns distances ahead of the car into positions on the strip and counts the metres past the old
// record. Awake lets the base find the car first, then works out how many metres the strip spans;
// a strip 600 units wide at 5 units a metre spans 120. Each frame the base refreshes the metres
// driven, then the coin box, the record and the lines follow. Coin boxes are measured in world x,
// the record in metres driven. The first frame past the record starts the marker's flight to the
// badge.
void MiniMapAdventure::Awake() {
    MiniMap::Awake();
    Instance = this;
    if (__parentItemsInMap && __movementRateSpeed > 0.0f)
        __moveDistaceInMapMeter = __parentItemsInMap->rect().width / __movementRateSpeed;
    if (const auto* level =
            dynamic_cast<const LevelHandlerAdventure*>(LevelHandler::Instance.Get()))
        _lastRecordPos = level->lastRecordPos();
    // A level never driven keeps a record of 0: there is nothing to pass, every metre is extra.
    _isLastRecordPassed = _lastRecordPos <= 0;
    // With no record to pass there will be no flight to fade this text in, so it is shown at once.
    if (_isLastRecordPassed && _extraRecordTxt.text)
        if (auto* group = _extraRecordTxt.text->GetComponent<engine::ui::CanvasGroup>())
            group->SetAlpha(1.0f);
    _rangeOfBackPos = __movementLineSize.x;
    // Without this the first frame would scroll the lines by the car's whole world position.
    if (__carTransform) _lastCarPos = __carTransform->transform().position().x;
}

void MiniMapAdventure::setNextCoinBoxDistance(int distance) {
    _nextCoinBoxPos = distance;
    _isDoneCoinBoxes = false;
}

void MiniMapAdventure::DoneCoinBoxs() {
    // The flag keeps UpdateMap from calling UpdateCoinBox, which would switch the two objects on
    // again in the next frame.
    _isDoneCoinBoxes = true;
    if (_coinBoxOut) _coinBoxOut->SetActive(false);
    if (_coinBoxInMap) _coinBoxInMap->gameObject().SetActive(false);
}

void MiniMapAdventure::UpdateMap(float carPos) {
    MiniMap::UpdateMap(carPos);
    if (!_isDoneCoinBoxes) UpdateCoinBox(carPos);
    UpdateRecord();
    ScrollLines(carPos);
}

float MiniMapAdventure::StripX(float ahead) const {
    // The strip's x is 0 in its middle and the car stands at its left end. With a span of 120 m at
    // 5 units a metre, 0 m gives -300, 30 m gives -150 and 120 m gives 300.
    return (ahead - __moveDistaceInMapMeter / 2.0f) * __movementRateSpeed;
}

bool MiniMapAdventure::ShowAhead(float ahead, engine::GameObject* outMarker, DistanceLabel& outText,
                                 engine::ui::RectTransform* icon) {
    // An item exactly at the strip's far end still counts as on it.
    const bool beyond = ahead > __moveDistaceInMapMeter;
    if (outMarker) outMarker->SetActive(beyond);
    if (beyond) outText.Show(ahead);
    if (icon) {
        icon->gameObject().SetActive(!beyond);
        if (!beyond) icon->SetAnchoredPositionX(StripX(ahead));
    }
    return beyond;
}

void MiniMapAdventure::UpdateCoinBox(float carPos) {
    ShowAhead(static_cast<float>(_nextCoinBoxPos) - carPos, _coinBoxOut.Get(), _coinBoxOutTxt,
              _coinBoxInMap.Get());
}

void MiniMapAdventure::UpdateRecord() {
    if (!_isLastRecordPassed) {
        // The record is metres driven, so it is measured against the metres driven.
        const float ahead = static_cast<float>(_lastRecordPos) - _carPos;
        // Standing exactly on the record does not pass it. With a record of 250, 250 m driven
        // still shows the marker, while 250.5 m passes it and goes on to show 0.5 m extra in the
        // same frame.
        if (ahead < 0.0f) {
            _maxExtraDistance = 0.0f;
            _isLastRecordPassed = true;
            if (_lastRecordOut) _lastRecordOut->SetActive(false);
            PlayRecordAnimation();
        } else {
            ShowAhead(ahead, _lastRecordOut.Get(), _lastRecordOutTxt, _lastRecordInMap.Get());
            return;
        }
    }
    _extraDistance = _carPos - static_cast<float>(_lastRecordPos);
    // Keeps the furthest point: 30 m past the record and then back to 10 m still shows 30.
    _maxExtraDistance = std::max(_maxExtraDistance, _extraDistance);
    _extraRecordTxt.Show(_maxExtraDistance);
}

void MiniMapAdventure::ScrollLines(float carPos) {
    if (__parentOfMoveLines) {
        float x = __parentOfMoveLines->anchoredPosition().x -
                  (carPos - _lastCarPos) * __movementRateSpeed;
        // The lines repeat at this gap, so going back to 0 looks like steady motion in either
        // direction.
        if (x < -_rangeOfBackPos || x > _rangeOfBackPos) x = 0.0f;
        __parentOfMoveLines->SetAnchoredPositionX(x);
    }
    // Kept up to date even without lines, so the step is always that of one frame.
    _lastCarPos = carPos;
}

void MiniMapAdventure::PlayRecordAnimation() {
    if (_recordAnimationPlaying || !_lastRecordInMap || !_recordTarget) return;
    // Set before the flight starts and cleared by its closing callback.
    _recordAnimationPlaying = true;
    engine::GameObject* extra =
        _extraRecordTxt.text ? &_extraRecordTxt.text->gameObject() : nullptr;
    RecordFlight::Play(*this, *_lastRecordInMap, *_recordTarget, extra,
                       [this] { _recordAnimationPlaying = false; });
}
