// Engine log: one notification for every message and a console sink.
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
bool consoleEnabled = true;
bool consoleVerbose = false;
bool writing = false;  // a listener that logs must not recurse forever
}  // namespace

std::string_view LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    return "Log";
}

Event<std::string_view, std::string_view, LogType>& Log::MessageReceived() {
    static Event<std::string_view, std::string_view, LogType> event;
    return event;
}

void Log::SetConsoleVerbose(bool verbose) { consoleVerbose = verbose; }
void Log::SetConsoleEnabled(bool enabled) { consoleEnabled = enabled; }

void Log::Write(LogType type, std::string_view message, std::string_view stackTrace) {
    if (consoleEnabled && (type != LogType::Log || consoleVerbose)) {
        std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LogTypeName(type).size()),
                     LogTypeName(type).data(), static_cast<int>(message.size()), message.data());
    }
    if (writing) return;
    writing = true;
    try {
        MessageReceived().Invoke(message, stackTrace, type);
    } catch (...) {
        // A failing log listener must not take the caller down with it.
    }
    writing = false;
}

}  // namespace engine
