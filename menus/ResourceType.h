// The resources a top-bar counter can show.
#pragma once

enum class ResourceType {
    Coin = 0,
    Gem = 1,
    Switchs = 2,
    AdventureRecord = 3,
    Nitro = 4,
    EmergencyFuel = 5,
    RopeBarband = 6,
    Money = 7,
};
