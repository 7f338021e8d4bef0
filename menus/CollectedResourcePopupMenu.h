// The reward popup: one row per resource received, a title naming the occasion, and the flying
// icons when it closes. Declared only with what the popup factory calls; built with the reward
// work.
#pragma once

#include <functional>
#include <vector>

#include "menus/PopupMenu.h"
#include "menus/ResourceRewardData.h"
#include "menus/ResourceType.h"

/// The occasion a reward popup names.
enum class CollectedResourcePopupMode {
    Purchase = 0,
    WheelOfFortune = 1,
    EventReward = 2,
    AdReward = 3
};

class CollectedResourcePopupMenu : public PopupMenu {
public:
    using Action = std::function<void()>;

    static constexpr const char* kTemplateName = "CollectedResourcePopupMenu";

    virtual void ShowCollectedResourseOnPurshureItemInShop(Action /*onClosePopup*/,
                                                           int /*gemsReceive*/, int /*coinReceive*/,
                                                           int /*carReceiveID*/,
                                                           int /*moneyReceive*/) {}
    virtual void ShowCollectedResourseOnWOF(ResourceType /*resourceType*/, int /*counts*/,
                                            Action /*onClosePopup*/) {}
    virtual void ShowCollectedResources(const std::vector<ResourceRewardData>& /*rewards*/,
                                        Action /*onClosePopup*/,
                                        CollectedResourcePopupMode /*mode*/) {}
    virtual void ShowCollectedEventReward(int /*rankPos*/,
                                          const std::vector<ResourceRewardData>& /*rewards*/,
                                          Action /*onClosePopup*/, bool /*isParticipation*/) {}
    virtual void ShowCollectedAdReward(const std::vector<ResourceRewardData>& /*rewards*/,
                                       Action /*onClosePopup*/) {}
};
