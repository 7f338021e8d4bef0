// The analytics bridge. Declared only with what the wallet and the level controller report;
// built with the backend work.
#pragma once

#include <string_view>

#include "engine/core/Component.h"

/// Whether a resource event brings currency in or takes it out.
enum class ResourceFlowType { Source, Sink };

class MyGameAnalytics : public engine::Component {
public:
    static inline engine::Ref<MyGameAnalytics> instance;

    /// One currency movement: flow, currency ("Coin", "Gem", "Money"), amount, item type and id.
    virtual void NewResourceEvent(ResourceFlowType /*flow*/, std::string_view /*currency*/,
                                  int /*amount*/, std::string_view /*itemType*/,
                                  std::string_view /*itemId*/) {}
    /// Sends the design event "App Pause:" followed by the level or state name.
    virtual void AppPauseEvent(std::string_view /*name*/) {}
};
