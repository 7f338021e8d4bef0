// Engine log capture for tests; keeps the console quiet meanwhile.
#include "tests/support/LogCapture.h"

namespace test_support {

LogCapture::LogCapture() {
    engine::Log::SetConsoleEnabled(false);
    // The callback keeps `this`, so the capture has to stay at one address while subscribed.
    subscription_ = engine::Log::MessageReceived().Subscribe(
        [this](std::string_view message, std::string_view, engine::LogType type) {
            // The text is copied because a view need not outlive the call.
            lines_.push_back({type, std::string(message)});
        });
}

// Switches the console on whatever its state was before the capture.
LogCapture::~LogCapture() { engine::Log::SetConsoleEnabled(true); }

std::vector<std::string> LogCapture::Of(engine::LogType type) const {
    std::vector<std::string> found;
    for (const Line& l : lines_)
        if (l.type == type) found.push_back(l.message);
    return found;
}

// The fragment may stand anywhere in the message; an empty one matches any message of that type.
bool LogCapture::Contains(engine::LogType type, const std::string& fragment) const {
    for (const Line& l : lines_)
        if (l.type == type && l.message.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace test_support
