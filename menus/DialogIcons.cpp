// Reading the dialog icon table.
#include "menus/DialogIcons.h"

#include <algorithm>

#include "engine/data/DataFileReader.h"

namespace dialog_icons {
namespace {

// Holds the dialog icons in one function-local table that Load replaces and Get reads. It is
// created on first use, so calling Get before Load gives an empty list.
std::vector<DialogMenuSprite>& Loaded() {
    static std::vector<DialogMenuSprite> icons;
    return icons;
}

}  // namespace

void Load(const std::filesystem::path& file) {
    // The table is assigned only after the whole file is read, so a throw keeps the earlier one. A
    // successful reload invalidates references to the old entries.
    Loaded() = engine::data::ReadDataFile(file, [](const engine::data::DataFileReader& top) {
        std::vector<DialogMenuSprite> icons;
        const auto entries = top.Objects("icons");
        for (std::size_t i = 0; i < entries.size(); ++i) {
            DialogMenuSprite icon{entries[i].Text("name"), entries[i].Text("sprite")};
            if (std::ranges::find(icons, icon.name, &DialogMenuSprite::name) != icons.end())
                top.FailItem("icons", i, "the name '" + icon.name + "' is given twice");
            icons.push_back(std::move(icon));
        }
        return icons;
    });
}

const std::vector<DialogMenuSprite>& Get() { return Loaded(); }

}  // namespace dialog_icons
