// The main-menu shell. Declared only with the counter and shop operations the wallet and the
// reward popup call; built with the menu work.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "menus/ResourceType.h"

class UIManager : public engine::Component {
public:
    static inline engine::Ref<UIManager> Instance;

    /// The menus of the main-menu shell; as a window's place, None means any menu.
    enum class MainMenus { None = 0, Home = 1, Garage = 2, Shop = 3, Event = 4 };

    /// Holds the resource's counter at fromValue until a collect animation counts it up.
    virtual void HoldResourceDisplayAt(ResourceType /*resourceType*/, int /*fromValue*/) {}
    /// Shows the resource's current balance on its counter.
    virtual void UpdateResource(ResourceType /*resourceType*/) {}
    /// Refreshes every counter.
    virtual void UpdateResources() {}
    /// Starts the count-up of the resource's active counter, after its delay.
    virtual void UpdateResourceWithLerp(ResourceType /*resourceType*/) {}
    /// Releases the coin, gem and money counters still held.
    virtual void ClearHeldResourceDisplays() {}
    /// The resource's active counter icon in screen pixels; false with the zero vector when the
    /// menu shows no counter of it.
    virtual bool TryGetActiveResourceViewrPos(ResourceType /*resourceType*/, engine::Vector3& pos) {
        pos = {};
        return false;
    }
    /// The resource's active counter icon in screen pixels, or the zero vector.
    virtual engine::Vector3 GetActiveResourceViewrPos(ResourceType /*resourceType*/) { return {}; }
    /// Opens the shop on a category (0 is the first).
    virtual void OpenShop(int /*categoryIndex*/) {}
};
