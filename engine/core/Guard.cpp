// Writes contained failures to the engine log.
#include "engine/core/Guard.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine {

void ReportFailure(std::string_view context) {
    std::string message(context);
    try {
        throw;
    } catch (const std::exception& e) {
        message += ": ";
        message += e.what();
    } catch (...) {
        message += ": unknown failure";
    }
    Log::Exception(message);
}

}  // namespace engine
