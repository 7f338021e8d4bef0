// Spawning the reward icons.
#include "menus/ResourceCollectingMainMenu.h"

#include "core/AudioManager.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "menus/CollectableItemMainMenu.h"
#include "menus/MenuPoints.h"
#include "menus/MenuTemplates.h"
#include "menus/UIPopupManager.h"

namespace {

// Plays a stream of icons flying from a reward to its counter. Launch instantiates the effect and
// calls Collect, which chooses picture and sound, sizes the icon list and starts the Spawn
// coroutine. Spawn creates the icons one at a time through SpawnItem, and each then moves by its
// own component. When the last wait is over, the effect destroys its own object.
struct CollectLook {
    const char* sound;        ///< null: silent
    const char* factoryIcon;  ///< a name of the factory's icon table; null: the effect's own
};

// Coins, gems and money name no factory icon because Collect takes their pictures from the
// effect's own fields. Switches and the adventure record have neither sound nor icon here.
CollectLook LookOf(ResourceType type) {
    switch (type) {
        case ResourceType::Coin:
            return {"Collect_coin_Main_menu", nullptr};
        case ResourceType::Gem:
        case ResourceType::Money:
            return {"Collect_gem_Main_menu", nullptr};
        case ResourceType::Nitro:
            return {"Collect_Booster_Main_menu", "Nitro_icon"};
        case ResourceType::EmergencyFuel:
            return {"Collect_Booster_Main_menu", "EmergencyFuel_icon"};
        case ResourceType::RopeBarband:
            return {"Collect_Booster_Main_menu", "RopeBar_icon"};
        case ResourceType::Switchs:
        case ResourceType::AdventureRecord:
            break;
    }
    return {nullptr, nullptr};
}

}  // namespace

void BuildResourceCollectingMainMenu(engine::GameObject& root) {
    auto& rect = root.AddComponent<engine::ui::RectTransform>();
    // Anchored to the parent's corners with no extra size, the effect covers the whole parent.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    root.AddComponent<ResourceCollectingMainMenu>();
}

ResourceCollectingMainMenu* ResourceCollectingMainMenu::Launch(
    engine::Transform& parent, const ResourceCollectAnimationRequest& request) {
    // Checked before anything is instantiated, so an empty request leaves no idle effect behind.
    if (request.VisualItemCount <= 0) return nullptr;
    auto* effect = parent.gameObject()
                       .engine()
                       .Instantiate(kTemplateName, &parent)
                       .GetComponent<ResourceCollectingMainMenu>();
    effect->Collect(request.ResourceType, request.VisualItemCount, request.StartPoint,
                    request.EndPoint, request.RandomOffsetInStartPos);
    return effect;
}

void ResourceCollectingMainMenu::Collect(ResourceType resourceType, int counts,
                                         engine::Vector3 startPoint, engine::Vector3 endPoint,
                                         float randomOfsetInStartPos) {
    // The flag is cleared only just before the effect destroys itself, so an effect is used for
    // one stream and a new stream needs a new Launch.
    if (_isCollecting) return;
    _isCollecting = true;
    switch (resourceType) {
        case ResourceType::Coin:
            _itemSprite = _coinSprite;
            break;
        case ResourceType::Gem:
            _itemSprite = _gemSprite;
            break;
        case ResourceType::Money:
            _itemSprite = _moneySprite;
            break;
        // Other types keep the picture already set, "coin" by default, unless the factory icon
        // below replaces it.
        default:
            break;
    }
    const CollectLook look = LookOf(resourceType);
    if (look.factoryIcon && UIPopupManager::Instance) {
        std::string icon = UIPopupManager::Instance->getDialogMenuSp(look.factoryIcon);
        if (!icon.empty()) _itemSprite = std::move(icon);
    }
    if (look.sound) AudioManager::PlaySound(look.sound);
    StopAllCoroutines();
    // Must come before the coroutine starts, since SpawnItem stores each icon by index. The size
    // follows the requested number, not the capped one: with the default cap, a request for 150
    // gives 150 entries, of which the first 100 are filled. A negative count gives an empty list.
    _collectingObjects.assign(static_cast<std::size_t>(std::max(counts, 0)), {});
    StartCoroutine(Spawn(counts, startPoint, endPoint, randomOfsetInStartPos));
}

void ResourceCollectingMainMenu::SpawnItem(int index, engine::Vector3 at,
                                           engine::Vector3 endPoint) {
    engine::GameObject& item =
        engine().CreateObject(kItemName + ("[" + std::to_string(index) + "]"), &transform());
    auto& rect = item.AddComponent<engine::ui::RectTransform>();
    rect.SetSizeDelta({kItemSize, kItemSize});
    item.transform().SetPosition(at);
    item.transform().SetLocalScale({1, 1, 1});
    auto& image = item.AddComponent<engine::ui::Image>();
    image.SetSprite(_itemSprite);
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);  // taps go through the stream
    item.AddComponent<CollectableItemMainMenu>().Move(_itemsMoveSpeed, endPoint);
    _collectingObjects[static_cast<std::size_t>(index)] = &item;
}

// The points are taken by value because the coroutine goes on after Collect has returned;
// references to the caller's variables could be dead by then.
engine::Routine ResourceCollectingMainMenu::Spawn(int counts, engine::Vector3 startPoint,
                                                  engine::Vector3 endPoint,
                                                  float randomOfsetInStartPos) {
    const int count = std::min(counts, maxCounts);
    co_await engine::NextFrame{};
    // Turns menu world units into the pixels the points use: at 100 pixels per unit, an offset of
    // 0.5 shifts icons by up to 50 pixels either way. The offset must not be negative, as the
    // distribution needs its lower bound to be no greater than its upper one.
    const float spread = randomOfsetInStartPos * menu_points::PixelsPerUnit();
    std::uniform_real_distribution<float> shift(-spread, spread);
    for (int i = 0; i < count; ++i) {
        // Each axis draws its own shift, so the starting points fill a square around the start and
        // not a diagonal line.
        SpawnItem(i, {startPoint.x + shift(_random), startPoint.y + shift(_random), 0}, endPoint);
        // The wait follows the last icon as well, so 20 icons at 0.04 s take about 0.8 s before
        // the closing wait begins.
        co_await engine::RealSeconds{_timeOfSpwanItem};
    }
    // This wait counts game time, unlike the one between icons, so the effect stays for as long as
    // game time stands still. The icons are its children and go with it, so the wait has to
    // outlast their flight.
    co_await engine::Seconds{_destoyAfter};
    _isCollecting = false;
    engine().Destroy(gameObject());
}
