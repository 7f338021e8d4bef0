// Reading the menu tutorials.
#include "menus/tutorial/TutorialsFile.h"

#include <array>

#include "core/Texts.h"
#include "engine/data/DataFileReader.h"

namespace tutorials_file {
namespace {

using engine::data::DataFileReader;

// A name's position is cast straight to TutorialUnitName, so the order must match that
// enumeration: "BuyNitro" is at 2.
constexpr std::array<std::string_view, 4> kNames = {"FirstUpgrade", "UpgradeBarband", "BuyNitro",
                                                    "EventTutorial"};
// Cast the same way to IndicatorRelativePosition: "DownLeft" is at 6.
constexpr std::array<std::string_view, 8> kSides = {"Up",     "Down",    "Left",     "Right",
                                                    "UpLeft", "UpRight", "DownLeft", "DownRight"};

// Created on first use, so before Load has run it is a table without tutorials, not an error.
TutorialTable& Loaded() {
    static TutorialTable table;
    return table;
}

// Missing margins mean zero on each side. Given ones follow the field order of TutorialMargins, so
// [10, 20, 5, 0] is left 10, right 20, top 5, bottom 0.
TutorialMargins ReadMargins(const DataFileReader& step, std::string_view name) {
    if (!step.Has(name)) return {};
    const std::vector<int> m = step.Ints(name);
    // Fail must not return: the four reads below rely on the count.
    if (m.size() != 4) step.Fail(name, "expected [left, right, top, bottom]");
    return {m[0], m[1], m[2], m[3]};
}

TutorialStep ReadStep(const DataFileReader& step) {
    TutorialStep read;
    read.stepStartDelay = static_cast<float>(step.Within("stepStartDelay", {0, 60}, 0));
    // The presence of a description decides whether the step has a text box; position and
    // character are read only with it.
    read.hasDescription = step.Has("description");
    if (read.hasDescription) {
        const std::string key = step.Text("description");
        // The text is resolved while the file is read, so the text table has to be loaded before
        // the tutorials.
        const std::string* text = Texts::Find(key);
        if (!text) step.Fail("description", "no text '" + key + "' in the text table");
        read.description = *text;
        read.descriptionAncherPos = step.Point("descriptionAncherPos", {});
        read.descriptionCharachter = step.Text("descriptionCharachter", "");
    }
    read.hasBlackBg = step.Flag("hasBlackBg", true);
    read.targetHighlightName = step.Text("targetHighlightName", "");
    // Derived from the name and not a setting in the file: naming a control is what turns its
    // lookup on, here and for the button.
    read.FindHighlightWithName = !read.targetHighlightName.empty();
    read.targetHighlightOffset = ReadMargins(step, "targetHighlightOffset");
    read.targetButtonNameForFind = step.Text("targetButtonNameForFind", "");
    read.FindTargetBtnWithName = !read.targetButtonNameForFind.empty();
    read.targetBtnOffset = ReadMargins(step, "targetBtnOffset");
    // Defaults to whether a button is named, so a step without one gets no hand and showIndicator
    // does not report a missing target.
    read.showIndicator = step.Flag("showIndicator", read.FindTargetBtnWithName);
    if (step.Has("indicatorRelativePosition"))
        read.indicatorRelativePosition =
            static_cast<IndicatorRelativePosition>(step.Choice("indicatorRelativePosition", kSides));
    return read;
}

TutorialTable Read(const DataFileReader& top) {
    TutorialTable table;
    table._numberOfSwitchToShowUpgradeBarbandTutorial =
        top.IntWithin("_numberOfSwitchToShowUpgradeBarbandTutorial", 0, 1000);
    const auto units = top.Objects("tutorials");
    for (std::size_t i = 0; i < units.size(); ++i) {
        TutorialUnit unit;
        unit.tutorialUnitName =
            static_cast<TutorialUnit::TutorialUnitName>(units[i].Choice("tutorialUnitName", kNames));
        // ShowTutorial takes the first match, so a second entry with the same name could never
        // run.
        for (const TutorialUnit& other : table.tutorials)
            if (other.tutorialUnitName == unit.tutorialUnitName)
                top.FailItem("tutorials", i, "the tutorial is given twice");
        for (const DataFileReader& step : units[i].Objects("steps"))
            unit.steps.push_back(ReadStep(step));
        table.tutorials.push_back(std::move(unit));
    }
    return table;
}

}  // namespace

// The new table is complete before it is assigned, so an error thrown while reading leaves the
// loaded one as it was.
void Load(const std::filesystem::path& file) { Loaded() = engine::data::ReadDataFile(file, &Read); }

// Goes through the same Read as Load but returns the table and leaves the stored one alone.
TutorialTable Parse(std::string_view text, std::string source) {
    return engine::data::ReadDataText(text, source, &Read);
}

// Refers to the table that Load overwrites, so a caller that needs its own state must copy it, as
// AddToMainMenu does.
const TutorialTable& Get() { return Loaded(); }

}  // namespace tutorials_file
