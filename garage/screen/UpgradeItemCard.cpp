// Drawing an upgrade card.
#include "garage/screen/UpgradeItemCard.h"

namespace {

// An empty name is the signal to hide; the old sprite stays assigned but unseen.
void ShowSprite(engine::ui::Image& image, std::string_view sprite) {
    image.gameObject().SetActive(!sprite.empty());
    if (!sprite.empty()) image.SetSprite(std::string(sprite));
}

}  // namespace

// Sets the visibility of the background, level text, mark, arrow, price and icon on each call, so
// a card drawn for another car keeps none of them by accident.
void UpgradeItemCard::UpdateItems(bool freeStep, bool canDowngrade, bool topLevel,
                                  std::string_view background, std::string_view levelText,
                                  std::string_view buttonIcon, std::string_view buttonText) {
    ShowSprite(*_upgradeBtnBackgroundImg, background);
    _LevelTxt->gameObject().SetActive(!background.empty());
    _LevelTxt->SetText(std::string(levelText));
    _downgradeBtn->SetInteractable(canDowngrade);
    _UpgradeItemDoneBGImg->SetActive(topLevel);
    _upgradeBtnUpIcon->SetActive(freeStep);
    _upgradeBtnTxt->gameObject().SetActive(!buttonText.empty());
    // The amount is left alone when empty, as its label was just hidden.
    if (!buttonText.empty()) _upgradeBtnTxt->setText(buttonText);
    ShowSprite(*_upgradeBtnIconImg, buttonIcon);
}

void UpgradeItemCard::SetItemBase(std::string_view title, std::string_view icon) {
    _titleTxt->SetText(std::string(title));
    ShowSprite(*_ItemIconImg, icon);
}
