// The engine log: typed messages, a notification every listener (the in-game log among them)
// receives, and a console sink. Nothing secret may be passed here: lines reach the screen.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

/// The type's name as log lines print it ("Error", "Warning", "Log", "Assert", "Exception").
std::string_view LogTypeName(LogType type);

class Log {
public:
    static void Info(std::string_view message) { Write(LogType::Log, message); }
    static void Warning(std::string_view message) { Write(LogType::Warning, message); }
    static void Error(std::string_view message) { Write(LogType::Error, message); }
    static void Assert(std::string_view message) { Write(LogType::Assert, message); }
    static void Exception(std::string_view message) { Write(LogType::Exception, message); }
    static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});

    /// Raised on the main thread for every message: (message, stack trace, type).
    static Event<std::string_view, std::string_view, LogType>& MessageReceived();

    /// Console output: warnings and worse always go to stderr; plain lines only when verbose.
    static void SetConsoleVerbose(bool verbose);
    static void SetConsoleEnabled(bool enabled);
};

}  // namespace engine
