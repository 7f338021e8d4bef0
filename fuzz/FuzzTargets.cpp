// The list of targets the mutation driver runs by name.
#include "fuzz/FuzzTargets.h"

#include <array>

// Gives the mutation driver a view of a fixed table that pairs each target's name with its
// function. The table is static, so the span stays valid after the return; its size must match the
// entries.
std::span<const FuzzTarget> AllFuzzTargets() {
    static constexpr std::array<FuzzTarget, 11> kTargets = {{
        {"FuzzStoredValues", FuzzStoredValues},
        {"FuzzAesDecrypt", FuzzAesDecrypt},
        {"FuzzServerReply", FuzzServerReply},
        {"FuzzConfigApply", FuzzConfigApply},
        {"FuzzLevelFile", FuzzLevelFile},
        {"FuzzCarFile", FuzzCarFile},
        {"FuzzCharacterFile", FuzzCharacterFile},
        {"FuzzSoundRecipes", FuzzSoundRecipes},
        {"FuzzUiSprites", FuzzUiSprites},
        {"FuzzLevelCatalogue", FuzzLevelCatalogue},
        {"FuzzSettingsFile", FuzzSettingsFile},
    }};
    return kTargets;
}
