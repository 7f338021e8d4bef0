// The "introVideo" level section: the clip a mission plays on its first opening, a file in
// data/video/. The layer comes from the screen file intro-video. Format in docs/data-formats.md.
#pragma once

#include "driving/level/LevelSections.h"

class ScreenLayout;

namespace IntroVideoSection {

inline constexpr const char* kKey = "introVideo";
inline constexpr const char* kScreen = "intro-video";

LevelSection Section();
/// Throws engine::data::DataFileError naming the file and the first slot the layer lacks.
void CheckScreen(const ScreenLayout& layout);

}  // namespace IntroVideoSection
