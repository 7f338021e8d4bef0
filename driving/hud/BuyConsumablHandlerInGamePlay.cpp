// One row of the run's purchase menu.
#include "driving/hud/BuyConsumablHandlerInGamePlay.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "core/KelMath.h"
#include "driving/hud/UIManagerLevel.h"
#include "driving/run/ConsumableHandlerGameplay.h"
#include "driving/run/LevelHandler.h"
#include "engine/core/Engine.h"
#include "garage/ConsumablesManager.h"
#include "menus/TextAmount.h"
#include "menus/widgets/GrayscaleUI.h"

using KelTools::Math::KelMath;

namespace {

// Sets up one purchase row and handles its sale. Start looks the consumable up in the stock,
// decides whether the row shows, prices one unit and greys the row if it is locked. A click on the
// buy button passes the id, that price and a callback to ConsumableHandlerGameplay, and the
// callback launches the flying icon. The price is worked out once in Start, so the label and the
// sale use the same figure.
constexpr float kMoveSeconds = 0.7f;
constexpr float kPunchSeconds = 0.1f;

/// The rope only holds freight: a taxi or adventure run has no use for it.
bool RopeHasNoUse() {
    const LevelHandler* run = LevelHandler::Instance.Get();
    // Without a running level the rope counts as useless, so its row stays hidden.
    if (!run) return true;
    if (run->levelType == LevelType::adventure) return true;
    const auto* mission = dynamic_cast<const MissionLevel*>(run->__level.get());
    return run->levelType == LevelType::mission && mission &&
           mission->missionType == MissionType::Savari;
}

}  // namespace

// A pack of 7 gems for 2 units gives (21 + 4 - 1) / 4 = 6, which is 5.25 rounded up.
int BuyConsumablHandlerInGamePlay::InRunPrice(int packPrice, int packSize) {
    // 64-bit arithmetic keeps `pack * 3` from overflowing; the clamp at the end brings the result
    // back into int range.
    const std::int64_t units = std::max(packSize, 1);
    const std::int64_t pack = std::max(packPrice, 0);
    // Rounded up: pack × 1.5 / units in whole numbers.
    const std::int64_t unit = (pack * 3 + units * 2 - 1) / (units * 2);
    // Rounding up makes any paid pack cost at least 1, so zero here means the pack itself was
    // free.
    if (unit == 0) return kPriceOfAFreePack;
    return static_cast<int>(std::clamp<std::int64_t>(unit, 1, INT_MAX));
}

void BuyConsumablHandlerInGamePlay::Start() {
    ConsumablesManager* stock = ConsumablesManager::Instance.Get();
    consumableItem = stock ? stock->Find(ConsumableId) : nullptr;
    // Only the rope (id 2) depends on the kind of level; for the other ids the flag keeps its
    // value.
    if (ConsumableId == 2) isMissionLevel = RopeHasNoUse();
    const bool visible = consumableItem && consumableItem->IsCanWatch() && !isMissionLevel;
    for (const auto& group : {_ConsumableItemObject, _ConsumableCountObject})
        if (group) group->SetActive(visible);
    // Past this point `stock` is non-null too, because the item can only have come from it.
    if (!consumableItem) return;

    const int pack = std::max(consumableItem->CountOfBuyInPopup, 1);
    _price = InRunPrice(stock->GetPriceGemForBuyInPopup(ConsumableId, pack), pack);
    if (_ConsumableAmount) _ConsumableAmount->setText(KelMath::ToStingInt3Space(_price));
    if (_ConsumableAllCountTxt) _ConsumableAllCountTxt->SetText(std::to_string(consumableItem->Count));

    if (visible && !consumableItem->IsUnlocked()) {
        for (const auto& group : {_ConsumableItemObject, _ConsumableCountObject})
            if (group)
                if (GrayscaleUI* grey = group->GetComponent<GrayscaleUI>())
                    GrayscaleUIConsumableItem.push_back(grey);
        for (const auto& grey : GrayscaleUIConsumableItem)
            if (grey) grey->ApplyGrayscale(true);
        if (_confirmBuyBtn) _confirmBuyBtn->SetInteractable(false);
    }
    // A locked row gets the listener as well; its button was made non-interactable just above.
    if (_confirmBuyBtn) _confirmBuyBtn->onClick().AddListener([this] { OnConfirm(); });
}

void BuyConsumablHandlerInGamePlay::OnConfirm() {
    if (ConsumableHandlerGameplay* consumables = ConsumableHandlerGameplay::Instance.Get())
        consumables->ConfirmToBuyInPopup(ConsumableId, _price, [this] { FlyIcon(); });
}

void BuyConsumablHandlerInGamePlay::FlyIcon() {
    if (!_ConsumableImg || !_ConsumableCountImg || !_ConsumableParent || !_ConsumableAllCountTxt)
        return;
    // Sprite and size are copied into the builder, so it does not need the row's image when it
    // runs.
    const std::string sprite = _ConsumableImg->sprite();
    const engine::Vector2 size = _ConsumableImg->gameObject()
                                     .GetComponent<engine::ui::RectTransform>()
                                     ->rect()
                                     .size();
    const engine::Template icon{"Flying consumable", [sprite, size](engine::GameObject& root) {
                                    root.AddComponent<engine::ui::RectTransform>().SetSizeDelta(
                                        size);
                                    auto& image = root.AddComponent<engine::ui::Image>();
                                    image.SetSprite(sprite);
                                    // The icon must not catch clicks meant for the menu while it
                                    // flies over it.
                                    image.SetRaycastTarget(false);
                                }};
    UIManagerLevel::SpawnAndAnimate(icon, _ConsumableImg->transform().position(),
                                    *_ConsumableCountImg, _ConsumableParent->transform(),
                                    *_ConsumableAllCountTxt, kMoveSeconds, kPunchSeconds);
}
