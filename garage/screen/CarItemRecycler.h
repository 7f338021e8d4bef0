// One cell of the garage's car list: the car's live showroom picture, its name and maker logo
// while the car is open or owned, and for a locked car the switches that open it and a button
// that breaks the lock with gems, shown only on the centred cell.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/carousel/RecyclableItem.h"

struct CarInfoCard;

class CarItemRecycler : public RecyclableScroolKel::RecyclableItem {
public:
    static constexpr const char* kTemplateName = "CarItemCell";
    /// Mission switches up to which a locked pickup tells the player to play freight missions
    /// instead of offering its lock for gems.
    static constexpr int kPickupLockedSwitches = 11;
    /// The picture's width when the template gives none.
    static constexpr float kBannerWidth = 1360.0f;

    // Template data.
    engine::Ref<engine::ui::RawImage> _banarImg;
    engine::Ref<engine::GameObject> _openedTitleAnlCompanyLogoPanel;
    engine::Ref<engine::ui::Text> _OpenedTitleTxt;
    engine::Ref<engine::ui::Image> _openedCarLogoImg;
    engine::Ref<engine::GameObject> _lockedPanel;
    engine::Ref<engine::ui::Text> _lockedTitleCarTxt;
    engine::Ref<engine::ui::Image> _lockedCompanyLogoCarImg;
    engine::Ref<engine::ui::Text> _needSwitchTxt;
    engine::Ref<engine::ui::Button> _OpenWithGemButton;
    engine::Ref<engine::ui::Text> _OpenWithGemButtonText_txt;
    engine::Ref<engine::GameObject> _opened_with_gemPanel;
    engine::Ref<engine::GameObject> _pickup_car_locked_txt;
    /// The glass breaking once the lock is broken.
    engine::Ref<engine::GameObject> _brackParticleSystem;

    /// The car the cell shows; -1 before the first drawing.
    int carID() const { return _carID; }

    void Awake() override;
    void Start() override;

protected:
    void updateUIItems() override;

private:
    void ShowGemButtonFor(int selectedIndex);
    void OnGemButton();
    void ShowPicture(const std::shared_ptr<engine::render::RenderTexture>& texture);
    void DrawOpen(const CarInfoCard& card, bool shopOn);
    void DrawLocked(const CarInfoCard& card, bool shopOn);

    int _carID = -1;
    engine::Ref<engine::ui::RectTransform> _rectTransform;
    engine::Vector2 _size{};
    engine::Subscription _selectionChanged;
    /// The picture registered for the banner, kept so a redraw of the same car registers none.
    std::weak_ptr<engine::render::RenderTexture> _shownTexture;
};
