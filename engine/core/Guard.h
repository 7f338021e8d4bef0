// Failure containment: a failure inside one callback ends that callback only and is written to
// the engine log as an exception; the frame loop goes on.
#pragma once

#include <string_view>
#include <utility>

namespace engine {

/// Logs the exception being handled as "context: what". Call only inside a catch block.
void ReportFailure(std::string_view context);

/// Runs `call`; returns false (after logging) when it threw.
template <typename Call>
bool Guard(std::string_view context, Call&& call) {
    try {
        std::forward<Call>(call)();
        return true;
    } catch (...) {
        ReportFailure(context);
        return false;
    }
}

}  // namespace engine
