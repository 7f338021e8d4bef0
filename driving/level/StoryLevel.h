// The in-level story of one mission: its characters and its dialogs. Declared only with what
// the root object holds; the stories are built with the story work.
#pragma once

#include <vector>

struct CharachterStory {};
struct StoryDialog {};

struct StoryLevel {
    std::vector<CharachterStory> charachterStories;
    std::vector<StoryDialog> storyDialogsLevel;
};
