// A developer's one-line probe: the value, " : " and the value again on the engine log, so it
// stands out among other lines. Nothing in the game calls it.
#pragma once

#include <sstream>

#include "engine/core/Log.h"

struct KelDebug {
    template <class T>
    static void Log(const T& value) {
        std::ostringstream text;
        text << value << " : " << value;
        engine::Log::Info(text.str());
    }
};
