// One in-level consumable button (nitro, emergency fuel, rope bar): drawn by its consumable's
// state, a tap uses it when ready or opens the purchase menu when none is in stock, a bar shows
// the effect running out and another the reload after a use.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

struct ConsumableInfoGamePlay;
class GrayscaleUI;

class ConsumableItemUIGamePlay : public engine::Component {
public:
    engine::Ref<engine::GameObject> _conumableItem;
    engine::Ref<engine::GameObject> _backgroundImg;
    engine::Ref<engine::GameObject> _lockedImg;
    engine::Ref<engine::GameObject> _backgroundOfItms;
    /// The pressed look.
    engine::Ref<engine::GameObject> _peresedBtn;
    /// The released look.
    engine::Ref<engine::GameObject> _unPresedBtn;
    /// The released look while waiting for the run to start.
    engine::Ref<engine::GameObject> _unPresedDownBtn;
    engine::Ref<engine::ui::Text> _allCounts;
    /// Optional: the share of the effect left.
    engine::Ref<engine::GameObject> _ProgressBar;
    /// Its fill, as tall as the share left.
    engine::Ref<engine::ui::RectTransform> _progressFillImage;
    engine::Ref<engine::GameObject> _loadingBar;
    engine::Ref<engine::ui::RectTransform> _loadingBarFillImg;
    /// Widths of the loading fill at the start and at the end of the reload.
    float _minWidthFill = 0.0f;
    float _maxWidthFill = 0.0f;
    /// The cover shown while use is not allowed.
    engine::Ref<engine::GameObject> _unClickableBg;
    /// The look of an empty stock.
    engine::Ref<engine::GameObject> _ZeroCountBg;
    engine::Ref<engine::ui::Button> _itemBtn;
    engine::Ref<GrayscaleUI> grayscaleSystemUI;
    bool AllowToUse = true;

    /// Binds the button to its consumable and draws it.
    void Init(ConsumableInfoGamePlay& consumableInfo);
    /// Redraws the button for its consumable's state.
    void UpdateItemUI(const ConsumableInfoGamePlay& consumableInfo);
    /// The share of the running effect left.
    void UpdateProggresBar(float proggres);
    /// Shows the running effect's `progress` on the progress bar until the next effect.
    void FollowProgress(engine::Event<float>& progress);
    /// Kept for the handler's reset; the state's redraw hides the bar.
    void HideProgressBar() {}
    /// Greys the button out while use is not allowed (a look only: a tap still works).
    virtual void setAllowForCanUse(bool allow);

    const ConsumableInfoGamePlay* info() const { return consumableInfo; }
    /// The reload is running.
    bool IsLoading() const { return LoadingBar.IsRunning(); }

private:
    void OnClickItem();
    void HideAll();
    void ShowBase();
    void ShowCount(const ConsumableInfoGamePlay& info);
    void SetGrey(bool on);
    void ShowLoadingBar(bool show);
    engine::Routine Loading();

    ConsumableInfoGamePlay* consumableInfo = nullptr;
    engine::RoutineHandle LoadingBar;
    engine::Subscription _progress;
};
