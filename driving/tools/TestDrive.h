// Headless test drives: a level run with the default car and scripted pedals, and the line
// that tells how it went.
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace TestDrive {

struct Pedals {
    bool right = false;
    bool left = false;
    /// Drives as a skilled player would instead of holding the pedals.
    bool skilled = false;
};

/// Loads the level (a registered scene name or a level file) with the car `carName` names, or
/// else the car its mode names, or else the car of the lowest carID, tuned by the kept server
/// car tables, and holds the pedals from the moment they open. Needs the root object of the
/// boot scene. With `quitWhenOver` the engine is asked to quit once the run has ended and its
/// stop panel is filled. Throws engine::data::DataFileError or std::invalid_argument for an
/// unknown level, an unknown car or a bad file.
void Start(engine::Engine& engine, const std::string& level, Pedals pedals,
           bool quitWhenOver = false, const std::string& carName = "");

/// "finished", "lost (OutOfFuel)" or "still running", then distance, fuel left in the tank,
/// flips and road coins.
std::string Outcome();

}  // namespace TestDrive
