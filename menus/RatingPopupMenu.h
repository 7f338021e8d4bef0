// The rating popup: the player slides over one to five stars and confirms; five stars lead to
// the store's rating page, fewer to a feedback mail. It closes only through its confirm.
#pragma once

#include <array>
#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "menus/PopupMenu.h"
#include "menus/ScreenSlots.h"

class RatingPopupMenu : public PopupMenu {
public:
    using Action = std::function<void()>;

    static constexpr const char* kTemplateName = "RatingPopupMenu";
    static constexpr const char* kScreenName = "rating";
    static constexpr const char* kConfirmSound = "Dialog_btn_click";
    static constexpr int kStars = 5;
    static constexpr float kToastSeconds = 2.0f;

    // Template data.
    engine::Ref<engine::ui::Button> _confirmBtn;
    engine::Ref<engine::ui::Image> _starBtn1_Img, _starBtn2_Img, _starBtn3_Img, _starBtn4_Img,
        _starBtn5_Img;
    engine::Ref<engine::ui::Slider> _slider;
    /// The hand that shows where to slide, until the first choice.
    engine::Ref<engine::GameObject> _helpStartsAnimator;

    /// The chosen stars; 0 until a choice.
    int rateIndex = 0;

    virtual void Show(Action onClosePopup);
    /// Shows `index` stars lit and lets the player confirm.
    void UpdateStatus(int index);
    /// Without the pop-in; neither the backdrop nor a close button closes it.
    void Start() override;

private:
    std::array<engine::ui::Image*, kStars> Stars() const;
    void Confirm();
    void StartHint();
    void StopHint();
};

const ScreenSlots<RatingPopupMenu>& RatingSlots();
void BuildRatingPopupMenu(engine::GameObject& root);
