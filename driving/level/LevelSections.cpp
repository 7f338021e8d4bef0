// The level section registry.
#include "driving/level/LevelSections.h"

#include <algorithm>

#include "driving/level/LevelModeSection.h"
#include "driving/pickups/PickupsData.h"
#include "driving/props/PropSections.h"

namespace LevelSections {
namespace {
std::vector<LevelSection>& Sections() {
    static std::vector<LevelSection> sections;
    return sections;
}
}  // namespace

void Register(LevelSection section) {
    auto& sections = Sections();
    const auto same = std::find_if(sections.begin(), sections.end(),
                                   [&](const LevelSection& s) { return s.key == section.key; });
    if (same != sections.end())
        *same = std::move(section);
    else
        sections.push_back(std::move(section));
}

void Remove(const std::string& key) {
    std::erase_if(Sections(), [&](const LevelSection& s) { return s.key == key; });
}

const std::vector<LevelSection>& All() { return Sections(); }

void RegisterGameSections() {
    PropSections::Register();
    PickupsSection::Register();
    Register(LevelModeSection::Section());
}

}  // namespace LevelSections
