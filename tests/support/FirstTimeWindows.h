// A player who has had the first-upgrade lesson and the boosters' unlock announcements. Those
// windows wait in the garage and over the home screen for a player who has not, above
// everything a test taps there.
#pragma once

#include "core/DataManager.h"
#include "menus/tutorial/TutorialSystem.h"

namespace test_support {

/// Needs the save layer (the root object's DataManager) in place.
inline void MarkFirstTimeWindowsSeen() {
    DataSaving::DataManager::SaveBoolData(TutorialSystem::IS_FIRST_TUTORIAL_SHOWED_KEY, true);
    DataSaving::DataManager::Instance->SaveConsumablesItems({{0, 0}, {1, 0}, {2, 0}});
}

}  // namespace test_support
