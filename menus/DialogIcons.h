// The popup factory's icon table (data/ui/dialog-icons.json): the names dialogs ask for and the
// sprites drawn for them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

/// One entry: the name callers use and the sprite drawn.
struct DialogMenuSprite {
    std::string name;
    std::string Sp;
};

namespace dialog_icons {

/// Reads the table; throws engine::data::DataFileError naming the file and the field, also for
/// a name given twice.
void Load(const std::filesystem::path& file);
/// The table Load read; empty before.
const std::vector<DialogMenuSprite>& Get();

}  // namespace dialog_icons
