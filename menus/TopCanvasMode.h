// How the top resource bar looks while a window shows.
#pragma once

enum class TopCanvasMode {
    Full = 0,         ///< everything visible and usable
    SourcesOnly = 1,  ///< only the resource counters stay visible and usable
    Hidden = 2,       ///< the bar slides off the top of the screen
};
