// The libFuzzer entry of one target, chosen when it is compiled (JADDE_FUZZ_TARGET).
#include "engine/core/Log.h"
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    // Refused inputs are logged as errors; those lines would only slow the run.
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    JADDE_FUZZ_TARGET(data, size);
    return 0;
}
