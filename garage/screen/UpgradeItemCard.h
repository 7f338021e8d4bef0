// One upgrade slot's card on the garage screen: the kind's name and icon, the level in use out of
// the top, and the button that raises the slot (a free step, a coin price, the top level or free
// with an ad) beside the one that lowers it.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/TextAmount.h"

class UpgradeItemCard : public engine::Component {
public:
    // Template data. The first three cards' title and icon come with the template; the fourth
    // card's are set by the screen for the car's fourth kind.
    engine::Ref<engine::ui::Text> _titleTxt;
    engine::Ref<engine::ui::Image> _ItemIconImg;
    engine::Ref<engine::ui::Text> _LevelTxt;
    engine::Ref<engine::GameObject> _UpgradeItemDoneBGImg;  ///< the top-level mark
    engine::Ref<engine::ui::Image> _upgradeBtnBackgroundImg;
    engine::Ref<engine::GameObject> _upgradeBtnUpIcon;  ///< the arrow of a free step
    engine::Ref<TextAmount> _upgradeBtnTxt;
    engine::Ref<engine::ui::Image> _upgradeBtnIconImg;
    engine::Ref<engine::ui::Button> _upgradeBtn;
    engine::Ref<engine::ui::Button> _downgradeBtn;

    /// Draws the card. An empty `background` switches the background off and hides the level
    /// text; an empty `buttonIcon` or `buttonText` hides that part.
    void UpdateItems(bool freeStep, bool canDowngrade, bool topLevel, std::string_view background,
                     std::string_view levelText, std::string_view buttonIcon,
                     std::string_view buttonText);
    /// The kind's name and icon; an empty icon hides the picture.
    void SetItemBase(std::string_view title, std::string_view icon);
};
