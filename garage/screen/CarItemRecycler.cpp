// Drawing a car cell and its gem button.
#include "garage/screen/CarItemRecycler.h"

#include <string>

#include "core/KelMath.h"
#include "core/Texts.h"
#include "driving/level/LevelsDataManagers.h"
#include "engine/render/ImageLibrary.h"
#include "engine/ui/LayoutRebuilder.h"
#include "garage/GarageManager.h"
#include "garage/Shop.h"
#include "menus/carousel/RecyclableScroll.h"

namespace {

// A cell draws itself from the card the garage manager gives for its index, filling the picture,
// the width and one of two panels, locked or open. Awake has to run before the first drawing,
// because it stores the rect and the template height used there. The gem button follows a path of
// its own: the scroll's selection decides whether it shows, and a click asks the garage to break
// the lock and then redraws the cell. The lock state is not kept in the cell but fetched again for
// each drawing and click.
int MissionSwitches() {
    return LevelsDataManagers::Instance ? LevelsDataManagers::Instance->missionSwithchs : 0;
}

bool ShopOn() { return Shop::Instance && Shop::Instance->ShopIsEnable; }

/// The name and logo of a car, shown only while the shop is on.
void ShowNameAndLogo(engine::ui::Text& title, engine::ui::Image& logo, const CarInfoCard& card,
                     bool shopOn) {
    title.gameObject().SetActive(shopOn);
    title.SetText(card.carShowname);
    logo.gameObject().SetActive(shopOn && !card.carCompanyLogo.empty());
    logo.SetSprite(card.carCompanyLogo);
}

}  // namespace

void CarItemRecycler::Awake() {
    _rectTransform = GetComponent<engine::ui::RectTransform>();
    // Only the height is used later: each drawing takes the width from the card and keeps this
    // height.
    _size = _rectTransform->sizeDelta();
    _OpenWithGemButton->onClick().AddListener([this] { OnGemButton(); });
}

void CarItemRecycler::Start() {
    if (!__recyclableScroll) return;
    _selectionChanged = __recyclableScroll->onSelectedItemChanged.Subscribe(
        [this](int selected) { ShowGemButtonFor(selected); });
    // Sets the button for the cell already in the centre, without waiting for a selection change.
    ShowGemButtonFor(__recyclableScroll->centerItemIndex());
}

void CarItemRecycler::ShowGemButtonFor(int selectedIndex) {
    // index() is read at each call, so the comparison holds for the item the cell stands for at
    // that moment.
    _OpenWithGemButton->gameObject().SetActive(selectedIndex == index());
}

void CarItemRecycler::OnGemButton() {
    GarageManager* garage = GarageManager::Instance.Get();
    if (!garage) return;
    // The cell's own car, and only while it is still locked: the button must never act on the
    // car shown elsewhere, nor on one opened or bought since the cell was drawn.
    const CarInfoCard card = garage->GetCarInfoForCard(index());
    if (card.carStatus != CarStatus::Locked) return;
    // The callback holds a Ref and tests it, because the cell may be gone by the time the lock is
    // broken.
    garage->ReqToBrakeCarLock(card.carID, [cell = engine::Ref<CarItemRecycler>(this)] {
        if (!cell) return;
        cell->_brackParticleSystem->SetActive(true);
        cell->updateUIItems();
    });
}

void CarItemRecycler::updateUIItems() {
    const GarageManager* garage = GarageManager::Instance.Get();
    if (!garage) return;
    const CarInfoCard card = garage->GetCarInfoForCard(index());
    _carID = card.carID;
    ShowPicture(card.texture);
    _rectTransform->SetSizeDelta({static_cast<float>(card.width), _size.y});
    const bool shopOn = ShopOn();
    const bool locked = card.carStatus == CarStatus::Locked;
    if (locked)
        DrawLocked(card, shopOn);
    else
        DrawOpen(card, shopOn);
    // Both panels are set on every drawing, since the same cell can go from locked to open.
    _lockedPanel->SetActive(locked);
    _openedTitleAnlCompanyLogoPanel->SetActive(!locked);
    engine::GameObject& shown = locked ? *_lockedPanel : *_openedTitleAnlCompanyLogoPanel;
    // Laid out after its texts and visibility are set, and before the cell that contains it.
    if (auto* panel = shown.GetComponent<engine::ui::RectTransform>())
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*panel);
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*_rectTransform);
}

void CarItemRecycler::ShowPicture(const std::shared_ptr<engine::render::RenderTexture>& texture) {
    if (!texture) {
        // Forgetting the texture as well makes it register again if the same one comes back;
        // otherwise it would count as already shown and the banner would stay blank.
        _banarImg->SetTexture(0);
        _shownTexture.reset();
        return;
    }
    // The weak pointer does not keep the texture alive. Once that texture is gone, lock() gives
    // null, which differs from the new one, so the new one is registered.
    if (_shownTexture.lock() != texture) {
        // The picture is the texture's own pixels, so it follows what the showroom draws.
        _banarImg->SetTexture(engine::render::ImageLibrary::RegisterTexture(
            std::shared_ptr<const engine::render::Image>(texture, &texture->pixels())));
        _shownTexture = texture;
    }
    auto& banner = *_banarImg->gameObject().GetComponent<engine::ui::RectTransform>();
    // The banner keeps its width and takes its height from the texture's proportions: width 1360
    // with a 680 by 340 texture gives height 680.
    float width = banner.sizeDelta().x;
    if (width <= 0) width = kBannerWidth;
    banner.SetSizeDelta({width, width * static_cast<float>(texture->height()) /
                                    static_cast<float>(texture->width())});
}

void CarItemRecycler::DrawOpen(const CarInfoCard& card, bool shopOn) {
    ShowNameAndLogo(*_OpenedTitleTxt, *_openedCarLogoImg, card, shopOn);
}

void CarItemRecycler::DrawLocked(const CarInfoCard& card, bool shopOn) {
    // At 11 switches a locked pickup shows the freight text, at 12 the gem panel; other car types
    // get the gem panel at any count. Without the level data the count is 0, so a pickup shows the
    // text.
    const bool playFreightFirst =
        MissionSwitches() <= kPickupLockedSwitches && card.carType == CarType::Pickup;
    _opened_with_gemPanel->SetActive(!playFreightFirst);
    _pickup_car_locked_txt->SetActive(playFreightFirst);
    ShowNameAndLogo(*_lockedTitleCarTxt, *_lockedCompanyLogoCarImg, card, shopOn);
    _needSwitchTxt->SetText(std::to_string(card.switchsNumbersToOpenLock));
    _OpenWithGemButtonText_txt->SetText(
        KelTools::Math::KelMath::ToStingInt3NoBreakSpace(card.AmountGemToOpenLock) + "  " +
        Texts::Get("garage_buy_with_gems"));
}
