// The game's command-line options.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game {

/// The most frames --frames accepts: far beyond any run, well inside the frame counter.
inline constexpr int kMaxFrames = 1'000'000'000;

struct CommandLine {
    bool headless = false;
    /// Headless with no renderer at all: the frame loop alone, for measuring it.
    bool draw = true;
    int frames = -1;                   ///< -1: run until the player quits
    std::filesystem::path dataDir;     ///< empty: the user's data folder
    std::filesystem::path screenshot;  ///< headless: the last frame is written here as PNG
    std::filesystem::path recordClip;  ///< headless: the drawn frames are recorded here
    /// Headless: the level (scene name or level file) to drive, with the pedals held.
    std::string level;
    bool holdRight = false;  ///< --hold right or both
    bool holdLeft = false;   ///< --hold left or both
    bool skilled = false;    ///< --skilled: the skilled driver works the pedals
    /// --car: the carName driven instead of the level's car; empty: the level's.
    std::string car;
    /// A level file to fill with pickups as its "pickups.fill" asks; nothing else runs.
    std::filesystem::path fillLevel;
    bool verbose = false;
    /// Draws the trigger areas the player never sees, in their data colours.
    bool debugView = false;
    bool help = false;
};

/// Parses the arguments after the program name; on a bad argument returns nothing and sets error.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error);
/// The help, one line per option of the table the parser reads.
std::string Usage();

}  // namespace game
