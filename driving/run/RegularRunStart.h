// The start of a run without intro video or story, shared by the missions and the adventures.
#pragma once

class LevelHandler;

/// Camera fly-in, the in-level interface, the car's control and its engine start.
void StartRunRegular(LevelHandler& level);
/// The run may go on: the car takes control and its engine starts.
void GiveCarControl(LevelHandler& level);
