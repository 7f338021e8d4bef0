// The scratch folder of a fuzz run and its engine.
#include "fuzz/FuzzInput.h"

#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>

namespace fuzz {
namespace {

// Removed when the run ends, after the engine that uses it.
struct Scratch {
    Scratch()
        : path(std::filesystem::temp_directory_path() /
               ("jadde-fuzz-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(path);
    }
    ~Scratch() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

const std::filesystem::path& ScratchFolder() {
    static const Scratch scratch;
    return scratch.path;
}

}  // namespace

std::filesystem::path AsFile(const std::uint8_t* data, std::size_t size, std::string_view name) {
    const std::filesystem::path file = ScratchFolder() / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file;
}

engine::Engine& Engine() {
    static const auto engine =
        std::make_unique<engine::Engine>(engine::EngineOptions{ScratchFolder() / "data"});
    return *engine;
}

}  // namespace fuzz
