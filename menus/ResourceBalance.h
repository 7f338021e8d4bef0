// The player's balance of a resource, from whichever service owns it.
#pragma once

#include <optional>

#include "menus/ResourceType.h"

/// Coins, gems and money from the root object, switches and the adventure record from the
/// level data, the consumables' stock from their manager; none while the owner is absent.
std::optional<int> ResourceBalance(ResourceType type);
