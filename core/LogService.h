// The in-game log: the latest log lines kept in memory, fed by the engine log from before the
// first scene and by every class that copies its lines here, so they can be read on the device.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Log.h"

class LogService {
public:
    static constexpr std::size_t kMaxLines = 100;
    static constexpr std::size_t kMaxLineUnits = 500;      ///< in 16-bit text units
    static constexpr std::size_t kMaxReplaceUnits = 5000;  ///< in 16-bit text units

    /// Appends a line (cut to 500 units; empty ones ignored), dropping the oldest past 100.
    static void AddLine(std::string_view text);
    static void Clear();
    /// Keeps only this text (cut to 5,000 units) as the single line; an empty text empties the log.
    static void ReplaceWith(std::string_view text);
    /// Every line in order, each followed by a line break.
    static std::string GetFullText();
    /// Raised after every change of the buffer.
    static engine::Event<>& Changed();

    /// Connects the engine log once; runs before the first scene loads.
    static void Bootstrap();

private:
    static void OnEngineMessage(std::string_view message, std::string_view stackTrace,
                                engine::LogType type);

    static inline std::deque<std::string> _lines;
    static inline std::string _builder;
    static inline bool _subscribed = false;
};

/// Cuts UTF-8 text to at most `maxUnits` UTF-16 units without splitting a character.
std::string_view CutToUtf16Units(std::string_view text, std::size_t maxUnits);
