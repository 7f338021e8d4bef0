// In-game log buffer.
#include "core/LogService.h"

#include "engine/core/Log.h"

// Keeps a bounded list of text lines and raises Changed after each edit. Engine messages enter
// through OnEngineMessage once Bootstrap has subscribed it, and game classes call AddLine
// directly. Text is cut by UTF-16 units before it is stored, and GetFullText joins the lines on
// demand.
std::string_view CutToUtf16Units(std::string_view text, std::size_t maxUnits) {
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const std::size_t width = bytes == 4 ? 2 : 1;  // characters beyond the BMP are surrogate pairs
        // Stops before a character that would pass the limit or is itself incomplete. With "aé😀"
        // and a limit of 3, the units run 1, 2, then 4, so the first 3 bytes are kept.
        if (units + width > maxUnits || i + bytes > text.size()) break;
        units += width;
        i += bytes;
    }
    return text.substr(0, i);
}

engine::Event<>& LogService::Changed() {
    static engine::Event<> changed;
    return changed;
}

void LogService::AddLine(std::string_view text) {
    if (text.empty()) return;
    _lines.emplace_back(CutToUtf16Units(text, kMaxLineUnits));
    while (_lines.size() > kMaxLines) _lines.pop_front();
    Changed().Invoke();
}

void LogService::Clear() {
    _lines.clear();
    Changed().Invoke();
}

void LogService::ReplaceWith(std::string_view text) {
    _lines.clear();
    if (!text.empty()) _lines.emplace_back(CutToUtf16Units(text, kMaxReplaceUnits));
    Changed().Invoke();
}

std::string LogService::GetFullText() {
    _builder.clear();
    for (const std::string& line : _lines) {
        _builder += line;
        _builder += '\n';
    }
    return _builder;
}

void LogService::Bootstrap() {
    // A second subscription would store each engine message twice.
    if (_subscribed) return;
    engine::Log::MessageReceived().Add(&LogService::OnEngineMessage);
    _subscribed = true;
}

void LogService::OnEngineMessage(std::string_view message, std::string_view, engine::LogType type) {
    if (type != engine::LogType::Error && type != engine::LogType::Warning && type != engine::LogType::Log)
        return;
    std::string line(engine::LogTypeName(type));
    line += ": ";
    line += message;
    AddLine(line);
}
