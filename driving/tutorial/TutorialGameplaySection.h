// The "tutorial" level section: where the air-rotation lesson starts and where its slow motion
// ends on the track, and its card from the screen file tutorial-air-rotation. Format in
// docs/data-formats.md.
#pragma once

#include "driving/level/LevelSections.h"

class ScreenLayout;

namespace TutorialGameplaySection {

inline constexpr const char* kKey = "tutorial";
inline constexpr const char* kScreen = "tutorial-air-rotation";

LevelSection Section();
/// Throws engine::data::DataFileError naming the file and the first slot the card lacks.
void CheckScreen(const ScreenLayout& layout);

}  // namespace TutorialGameplaySection
