// Records every engine log message while it lives.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace test_support {

class LogCapture {
public:
    struct Line {
        engine::LogType type;
        std::string message;
    };

    LogCapture();
    ~LogCapture();
    const std::vector<Line>& lines() const { return lines_; }
    /// Messages of one type, in order.
    std::vector<std::string> Of(engine::LogType type) const;
    bool Contains(engine::LogType type, const std::string& fragment) const;

private:
    std::vector<Line> lines_;
    engine::Subscription subscription_;
};

}  // namespace test_support
