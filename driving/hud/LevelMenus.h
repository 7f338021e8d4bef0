// The in-level menus made in code: the HUD canvas with the pause and purchase menus, and the menus
// canvas with the stop panel, on the overlay class of the level's mode.
#pragma once

#include "driving/level/LevelRecords.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
class UIManagerLevel;

namespace LevelMenus {

/// Builds the menus for the mode of `level` (taxi, freight, adventure; the plain overlay when
/// none) into the running engine. Build them before the level controller, which reads the
/// gauges when it makes the car.
UIManagerLevel& Build(engine::Engine& engine, const Level* level);

/// A root canvas covering the screen, scaled from the reference resolution, drawn at `sortOrder`.
engine::GameObject& AddCanvas(engine::Engine& engine, const char* name, int sortOrder);

/// The stop panel under the menus canvas, with the mode's part; fills the overlay's fields.
void BuildStopPanel(engine::GameObject& menusCanvas, UIManagerLevel& screen);

}  // namespace LevelMenus
