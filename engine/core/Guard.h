// Failure containment: a failure inside one callback ends that callback only and is written to
// the engine log as an exception; the frame loop goes on.
#pragma once

#include <concepts>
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

/// Like Guard, but the context is made by `makeContext` only once a failure is caught: hot paths
/// (a callback per contact, per timed call) label failures with type names that cost more to
/// build than the call they guard.
template <typename MakeContext, typename Call>
    requires std::invocable<MakeContext&>
bool Guard(MakeContext&& makeContext, Call&& call) {
    try {
        std::forward<Call>(call)();
        return true;
    } catch (...) {
        ReportFailure(makeContext());
        return false;
    }
}

}  // namespace engine
