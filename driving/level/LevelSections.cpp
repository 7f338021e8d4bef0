// The level section kinds.
#include "driving/level/LevelSections.h"

#include <algorithm>

#include "driving/hud/IntroVideoSection.h"
#include "driving/level/LevelModeSection.h"
#include "driving/pickups/PickupsDef.h"
#include "driving/props/PropSections.h"
#include "driving/tutorial/TutorialGameplaySection.h"
#include "engine/core/Engine.h"

LevelSections::LevelSections() {
    // The backdrop first: the props' environment triggers are placed under its manager.
    Register(PropSections::Backdrop());
    Register(PropSections::Props());
    Register(PickupsSection::Section());
    Register(IntroVideoSection::Section());
    // Before the mode's controller, which adds the record of the mission being opened.
    Register(TutorialGameplaySection::Section());
    // Last: an adventure's controller takes the coin boxes the pickups made.
    Register(LevelModeSection::Section());
}

LevelSections& LevelSections::Of(engine::Engine& engine) {
    return engine.Registry<LevelSections>();
}

void LevelSections::Register(LevelSection section) {
    const auto same = std::find_if(sections_.begin(), sections_.end(),
                                   [&](const LevelSection& s) { return s.key == section.key; });
    if (same != sections_.end())
        *same = std::move(section);
    else
        sections_.push_back(std::move(section));
}

void LevelSections::Remove(std::string_view key) {
    std::erase_if(sections_, [&](const LevelSection& s) { return s.key == key; });
}
