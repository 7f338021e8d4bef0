// One row of the run's purchase menu: sells a single unit of one consumable for gems at the
// in-run price, and flies its icon to the row's count when paid. Hidden while the consumable is
// not shown yet or has no use in this level; greyed and closed while it is still locked.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class ConsumableItem;
class GrayscaleUI;
class TextAmount;

class BuyConsumablHandlerInGamePlay : public engine::Component {
public:
    /// The pack price's share a single unit costs in a run.
    static constexpr double kInRunPriceFactor = 1.5;
    /// What a unit costs when the pack is free.
    static constexpr int kPriceOfAFreePack = 3;

    /// 0 nitro, 1 emergency fuel, 2 rope bar.
    int ConsumableId = 0;
    engine::Ref<engine::GameObject> _ConsumableItemObject;
    engine::Ref<engine::GameObject> _ConsumableCountObject;
    /// Where the flying icon flies under.
    engine::Ref<engine::GameObject> _ConsumableParent;
    engine::Ref<engine::ui::Button> _confirmBuyBtn;
    ConsumableItem* consumableItem = nullptr;
    /// The icon that flies, from where it stands.
    engine::Ref<engine::ui::Image> _ConsumableImg;
    /// Where it lands.
    engine::Ref<engine::ui::RectTransform> _ConsumableCountImg;
    engine::Ref<TextAmount> _ConsumableAmount;
    /// The count bumped when the icon lands.
    engine::Ref<engine::ui::Text> _ConsumableAllCountTxt;
    std::vector<engine::Ref<GrayscaleUI>> GrayscaleUIConsumableItem;
    /// The consumable has no use in this level; the row is hidden.
    bool isMissionLevel = false;

    /// Gems for one unit in a run, from the price `packPrice` of `packSize` units: half as much
    /// again, rounded up, never below 1; a free pack makes it kPriceOfAFreePack. A pack size of
    /// 0 or less counts as 1.
    static int InRunPrice(int packPrice, int packSize);

    int price() const { return _price; }

    void Start() override;

private:
    void OnConfirm();
    void FlyIcon();

    int _price = 0;
};
