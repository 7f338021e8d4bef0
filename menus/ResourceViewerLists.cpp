// Counter routing.
#include "menus/ResourceViewerLists.h"

// Sends each request about a resource to a single counter. ListFor finds the resource's list,
// ActiveViewer takes its last entry, and the other methods forward to that counter or do nothing
// when there is none. Replacing the home counters leaves the nitro, emergency fuel and rope bar
// lists as they were.
void ResourceViewerLists::SetHomeCounters(ResourceViewer* coin, ResourceViewer* gem,
                                          ResourceViewer* money) {
    _activeCoinViewer = {coin};
    _activeGemViewer = {gem};
    _activeMoneyViewer = {money};
}

ResourceViewerLists::Viewers* ResourceViewerLists::ListFor(ResourceType resourceType) {
    switch (resourceType) {
        case ResourceType::Coin:
            return &_activeCoinViewer;
        case ResourceType::Gem:
            return &_activeGemViewer;
        case ResourceType::Money:
            return &_activeMoneyViewer;
        case ResourceType::Nitro:
            return &_activeNitroViewer;
        case ResourceType::EmergencyFuel:
            return &_activeEmergencyFuelViewer;
        case ResourceType::RopeBarband:
            return &_activeRopeBarViewer;
        // Listed by name instead of under a default, so a compiler can warn when a new resource is
        // not handled here.
        case ResourceType::Switchs:
        case ResourceType::AdventureRecord:
            break;
    }
    return nullptr;
}

ResourceViewer* ResourceViewerLists::ActiveViewer(ResourceType resourceType) {
    const Viewers* list = ListFor(resourceType);
    // The empty test must come first, as back() on an empty vector is undefined.
    return list && !list->empty() ? list->back().Get() : nullptr;
}

void ResourceViewerLists::UpdateResources() {
    for (ResourceType type :
         {ResourceType::Gem, ResourceType::Coin, ResourceType::Money, ResourceType::Nitro,
          ResourceType::EmergencyFuel, ResourceType::RopeBarband})
        UpdateResource(type);
}

void ResourceViewerLists::UpdateResource(ResourceType resourceType) {
    // Counters earlier in the list are not refreshed; a Synced one catches up in its own OnEnable.
    if (ResourceViewer* viewer = ActiveViewer(resourceType)) viewer->UpdateResource();
}

void ResourceViewerLists::UpdateResourceWithLerp(ResourceType resourceType) {
    if (ResourceViewer* viewer = ActiveViewer(resourceType)) viewer->UpdateResourceWithLerp();
}

void ResourceViewerLists::HoldResourceDisplayAt(ResourceType resourceType, int fromValue) {
    if (ResourceViewer* viewer = ActiveViewer(resourceType)) viewer->HoldDisplayAt(fromValue);
}

void ResourceViewerLists::HoldResourceDisplayUntilCollect(ResourceType resourceType) {
    // Nothing here waits for a collection: the hold lasts until a count-up starts or the display
    // is released.
    if (ResourceViewer* viewer = ActiveViewer(resourceType)) viewer->HoldDisplayUntilLerp();
}

void ResourceViewerLists::ClearHeldResourceDisplays() {
    // Nitro, emergency fuel and rope bars are not released here, so a hold on one of them outlasts
    // this call.
    for (ResourceType type : {ResourceType::Coin, ResourceType::Gem, ResourceType::Money})
        if (ResourceViewer* viewer = ActiveViewer(type)) viewer->ClearDisplayHoldAndSnap();
}

bool ResourceViewerLists::TryGetActiveResourceViewrPos(ResourceType resourceType,
                                                       engine::Vector3& pos) {
    const ResourceViewer* viewer = ActiveViewer(resourceType);
    // A counter without an icon also gives the zero vector, yet the result is then true.
    pos = viewer ? viewer->getIconPos() : engine::Vector3{};
    return viewer != nullptr;
}

engine::Vector3 ResourceViewerLists::GetActiveResourceViewrPos(ResourceType resourceType) {
    engine::Vector3 pos;
    // The result is dropped, so callers of this form cannot tell a missing counter from a zero
    // position.
    TryGetActiveResourceViewrPos(resourceType, pos);
    return pos;
}
