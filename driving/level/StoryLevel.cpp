// Portrait lookup by mood.
#include "driving/level/StoryLevel.h"

#include <algorithm>

#include "engine/core/Log.h"

// Finds a character's portrait by mood and a character by key, both with a linear search that
// takes the first match, so a later duplicate is not reached. A mood without an entry logs an
// error and falls back to the normal portrait; if that is missing too, the name comes back empty.
std::string CharachterStory::getSpriteStatus(CharachterStoryStatus status) const {
    const auto withStatus = [&](CharachterStoryStatus wanted) {
        return std::find_if(charachterStorySprites.begin(), charachterStorySprites.end(),
                            [wanted](const CharachterStorySprite& s) { return s.status == wanted; });
    };
    auto found = withStatus(status);
    if (found != charachterStorySprites.end()) return found->sp;
    engine::Log::Error("No charachter status : " + std::string(StatusName(status)) +
                       " for charachter : " + nameID);
    found = withStatus(CharachterStoryStatus::normal);
    return found == charachterStorySprites.end() ? std::string() : found->sp;
}

const CharachterStory* FindCharachter(const std::vector<CharachterStory>& characters,
                                      std::string_view nameID) {
    const auto found = std::find_if(characters.begin(), characters.end(),
                                    [nameID](const CharachterStory& c) { return c.nameID == nameID; });
    // Points into the caller's vector, so it must not be kept after that vector is changed or
    // destroyed.
    return found == characters.end() ? nullptr : &*found;
}
