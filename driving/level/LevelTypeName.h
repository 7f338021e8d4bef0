// The name of a level type as analytics texts show it.
#pragma once

#include <string_view>

#include "driving/level/LevelRecords.h"

constexpr std::string_view LevelTypeName(LevelType type) {
    switch (type) {
        case LevelType::adventure:
            return "adventure";
        case LevelType::mission:
            return "mission";
        case LevelType::Event:
            return "Event";
        case LevelType::VIP:
            return "VIP";
        case LevelType::None:
            return "None";
    }
    return "None";
}
