// The menu tutorials as designers write them in data/ui/tutorials.json: each tutorial's steps
// and the switch count that brings the rope-bar tutorial. Format in docs/data-formats.md.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "menus/tutorial/TutorialUnit.h"

struct TutorialTable {
    int _numberOfSwitchToShowUpgradeBarbandTutorial = 0;
    std::vector<TutorialUnit> tutorials;
};

namespace tutorials_file {

/// Reads the table; texts must be keys of the loaded text table and each tutorial named once.
/// Throws engine::data::DataFileError naming the file and the field.
void Load(const std::filesystem::path& file);
TutorialTable Parse(std::string_view text, std::string source);
/// The table Load read; empty before.
const TutorialTable& Get();

}  // namespace tutorials_file
