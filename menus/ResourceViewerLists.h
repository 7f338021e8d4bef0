// The menu shell's counters on screen, one list per resource; every refresh, hold and release
// goes to the resource's active counter, the last of its list.
#pragma once

#include <vector>

#include "engine/core/Vector.h"
#include "menus/ResourceViewer.h"

class ResourceViewerLists {
public:
    using Viewers = std::vector<engine::Ref<ResourceViewer>>;

    Viewers _activeCoinViewer;
    Viewers _activeGemViewer;
    Viewers _activeMoneyViewer;
    Viewers _activeNitroViewer;
    Viewers _activeEmergencyFuelViewer;
    Viewers _activeRopeBarViewer;

    /// Makes the home screen's counters the only coin, gem and money counters.
    void SetHomeCounters(ResourceViewer* coin, ResourceViewer* gem, ResourceViewer* money);

    /// Refreshes gems, coins, money, nitro, emergency fuel and rope bars, in this order.
    void UpdateResources();
    void UpdateResource(ResourceType resourceType);
    /// Starts the active counter's count-up, after its delay.
    void UpdateResourceWithLerp(ResourceType resourceType);
    /// Freezes the active counter at `fromValue`.
    void HoldResourceDisplayAt(ResourceType resourceType, int fromValue);
    /// Freezes the active counter at the value it shows.
    void HoldResourceDisplayUntilCollect(ResourceType resourceType);
    /// Releases the active coin, gem and money counters that are still held.
    void ClearHeldResourceDisplays();
    /// The active counter's icon position; false with the zero vector when there is none.
    bool TryGetActiveResourceViewrPos(ResourceType resourceType, engine::Vector3& pos);
    engine::Vector3 GetActiveResourceViewrPos(ResourceType resourceType);

    /// The last counter of the resource's list; null when the list is empty (also before the
    /// shell's first frame), its counter is gone, or the resource has no list.
    ResourceViewer* ActiveViewer(ResourceType resourceType);

private:
    Viewers* ListFor(ResourceType resourceType);
};
