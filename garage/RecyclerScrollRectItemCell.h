// One cell of the rim list: the rim's picture and highlight, a lock while the rim is not bought
// for the car, a tick on the fitted rim, and a pop when it is the rim being chosen.
#pragma once

#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "garage/WheelRing.h"

class RecyclerScrollRectItemCell : public engine::Component {
public:
    static constexpr const char* kTemplateName = "WheelRingCell";

    // Template data.
    engine::Ref<engine::ui::Image> WheelRingImg;
    engine::Ref<engine::ui::Image> RingHighlightImg;
    engine::Ref<engine::GameObject> lockSign;
    engine::Ref<engine::GameObject> tickSign;

    /// Shows `rim`; an outlined cell grows to 1.2 and settles at 1.1, any other goes back to 1.
    void ConfigureCell(const WheelRingInCar& rim, bool isLock, bool isSelected, bool EnableOutline,
                       int cellIndex, std::function<void()> onBtnClick);
    int GetCellIndex() const { return _cellIndex; }
    const WheelRingInCar& wheelRingInCar() const { return _wheelRingInCar; }

    /// The cell's button runs the press action given last.
    void Start() override;

private:
    int _cellIndex = -1;
    WheelRingInCar _wheelRingInCar;
    std::function<void()> onBtnClick;
};
