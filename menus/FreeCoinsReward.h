// A gift of coins for following one of the game's pages: the coins are credited with the
// counter held, a reward dialog tells the player, and its close flies the coins to the counter.
#pragma once

#include <string_view>

#include "menus/TopCanvasMode.h"

namespace free_coins_reward {

inline constexpr int kIcons = 20;
inline constexpr float kIconSpread = 0.2f;

/// Credits `coins` (item type "OthersReward", item `itemId`) and shows the dialog with the top
/// bar in `mode`.
void Pay(int coins, std::string_view itemId, TopCanvasMode mode);

}  // namespace free_coins_reward
